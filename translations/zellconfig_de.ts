<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Zell Audio Control Module Configuration Tool</source>
        <translation>Konfigurationsprogramm für das Zell-Audio-Steuermodul</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About ZellConfig</source>
        <translation>Über ZellConfig</translation>
    </message>
</context>
<context>
    <name>AccessibleNames</name>
    <message>
        <source>Input 1/2 level</source>
        <translation>Pegel Eingang 1/2</translation>
    </message>
    <message>
        <source>Input 1/2 mute</source>
        <translation>Stummschaltung Eingang 1/2</translation>
    </message>
    <message>
        <source>Analog input level</source>
        <translation>Pegel Analogeingang</translation>
    </message>
    <message>
        <source>Analog input mute</source>
        <translation>Stummschaltung Analogeingang</translation>
    </message>
    <message>
        <source>Digital input level</source>
        <translation>Pegel Digitaleingang</translation>
    </message>
    <message>
        <source>Digital input mute</source>
        <translation>Stummschaltung Digitaleingang</translation>
    </message>
    <message>
        <source>Dante input level</source>
        <translation>Pegel Dante-Eingang</translation>
    </message>
    <message>
        <source>Dante input mute</source>
        <translation>Stummschaltung Dante-Eingang</translation>
    </message>
    <message>
        <source>USB input level</source>
        <translation>Pegel USB-Eingang</translation>
    </message>
    <message>
        <source>USB input mute</source>
        <translation>Stummschaltung USB-Eingang</translation>
    </message>
    <message>
        <source>Velmora Model</source>
        <translation>Velmora-Modell</translation>
    </message>
    <message>
        <source>Master Volume</source>
        <translation>Gesamtlautstärke</translation>
    </message>
    <message>
        <source>Master Volume mute</source>
        <translation>Stummschaltung Gesamtlautstärke</translation>
    </message>
    <message>
        <source>Audio delay</source>
        <translation>Audioverzögerung</translation>
    </message>
    <message>
        <source>Subwoofer level</source>
        <translation>Subwoofer-Pegel</translation>
    </message>
    <message>
        <source>Network Setup</source>
        <translation>Netzwerkeinrichtung</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>Netzwerkstatus</translation>
    </message>
    <message>
        <source>Mic Setup</source>
        <translation>Mikrofon-Einrichtung</translation>
    </message>
    <message>
        <source>Operation log</source>
        <translation>Vorgangsprotokoll</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Factory EQ speaker select</source>
        <translation>Werks-EQ Lautsprecherauswahl</translation>
    </message>
    <message>
        <source>Factory stereo HPF</source>
        <translation>Werks-Stereo-HPF</translation>
    </message>
    <message>
        <source>Factory 2.1 crossover type</source>
        <translation>Werks-2.1-Frequenzweichentyp</translation>
    </message>
    <message>
        <source>Factory 2.1 L/R HPF</source>
        <translation>Werks-2.1-L/R-HPF</translation>
    </message>
    <message>
        <source>Factory 2.1 sub LPF</source>
        <translation>Werks-2.1-Sub-LPF</translation>
    </message>
    <message>
        <source>Factory 2.1 HPF</source>
        <translation>Werks-2.1-HPF</translation>
    </message>
    <message>
        <source>Factory L/R limiter</source>
        <translation>Werks-L/R-Limiter</translation>
    </message>
    <message>
        <source>Factory sub limiter</source>
        <translation>Werks-Sub-Limiter</translation>
    </message>
    <message>
        <source>Mic gain</source>
        <translation>Mikrofon-Vorverstärkung</translation>
    </message>
    <message>
        <source>Mic mute</source>
        <translation>Stummschaltung Mikrofon</translation>
    </message>
    <message>
        <source>Mic HPF</source>
        <translation>Mikrofon-HPF</translation>
    </message>
    <message>
        <source>Mic minimum HPF</source>
        <translation>Mikrofon-Mindest-HPF</translation>
    </message>
    <message>
        <source>Telnet port</source>
        <translation>Telnet-Port</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Gateway IP</source>
        <translation>Gateway-IP</translation>
    </message>
    <message>
        <source>Network control interface assigned IP address</source>
        <translation>Netzwerk-Steuerschnittstelle zugewiesene IP-Adresse</translation>
    </message>
    <message>
        <source>Network control interface assigned subnet mask</source>
        <translation>Netzwerk-Steuerschnittstelle zugewiesene Subnetzmaske</translation>
    </message>
    <message>
        <source>Network control interface assigned gateway IP</source>
        <translation>Netzwerk-Steuerschnittstelle zugewiesene Gateway-IP</translation>
    </message>
    <message>
        <source>Network MAC address</source>
        <translation>Netzwerk-MAC-Adresse</translation>
    </message>
    <message>
        <source>Dante audio interface assigned IP address</source>
        <translation>Dante-Audioschnittstelle zugewiesene IP-Adresse</translation>
    </message>
    <message>
        <source>Dante audio interface assigned subnet mask</source>
        <translation>Dante-Audioschnittstelle zugewiesene Subnetzmaske</translation>
    </message>
    <message>
        <source>Dante audio interface assigned gateway IP</source>
        <translation>Dante-Audioschnittstelle zugewiesene Gateway-IP</translation>
    </message>
    <message>
        <source>Dante MAC address</source>
        <translation>Dante-MAC-Adresse</translation>
    </message>
    <message>
        <source>Speaker EQ</source>
        <translation>Lautsprecher-EQ</translation>
    </message>
    <message>
        <source>Factory EQ</source>
        <translation>Werks-EQ</translation>
    </message>
    <message>
        <source>Mic EQ</source>
        <translation>Mikrofon-EQ</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>boost/cut</source>
        <translation>Anhebung/Absenkung</translation>
    </message>
    <message>
        <source>%1 band %2 %3</source>
        <translation>%1 Band %2 %3</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>%1 Wert</translation>
    </message>
    <message>
        <source>%1 octet %2</source>
        <translation>%1 Oktett %2</translation>
    </message>
</context>
<context>
    <name>Announcement</name>
    <message>
        <source>Connected to %1, firmware %2</source>
        <translation>Verbunden mit %1, Firmware %2</translation>
    </message>
    <message>
        <source>Amplifier disconnected</source>
        <translation>Verstärker getrennt</translation>
    </message>
</context>
<context>
    <name>ChoiceNames</name>
    <message>
        <source>Low Shelf</source>
        <translation>Low Shelf</translation>
    </message>
    <message>
        <source>Peak/Dip</source>
        <translation>Peak/Dip</translation>
    </message>
    <message>
        <source>High Shelf</source>
        <translation>High Shelf</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>Butterworth</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <source>Linkwitz/Riley</source>
        <translation>Linkwitz/Riley</translation>
    </message>
    <message>
        <source>Bessel</source>
        <translation>Bessel</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Configures the amplifier; with FILE, edits that configuration file offline, without an amplifier.</source>
        <translation>Konfiguriert den Verstärker; mit FILE wird diese Konfigurationsdatei offline bearbeitet, ohne Verstärker.</translation>
    </message>
    <message>
        <source>An amplifier (.ampcfg) or factory (.amfcfg) configuration file.</source>
        <translation>Eine Verstärker- (.ampcfg) oder Werks-Konfigurationsdatei (.amfcfg).</translation>
    </message>
    <message>
        <source>An amplifier configuration file (.ampcfg).</source>
        <translation>Eine Verstärker-Konfigurationsdatei (.ampcfg).</translation>
    </message>
    <message>
        <source>Only one configuration file can be opened.</source>
        <translation>Es kann nur eine Konfigurationsdatei geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>EqTable</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Boost/Cut</source>
        <translation>Anh./Abs.</translation>
    </message>
</context>
<context>
    <name>FileActions</name>
    <message>
        <source>Do you want to save the amplifier settings
to a file on your computer before exiting?</source>
        <translation>Möchten Sie die Einstellungen des Verstärkers vor dem Beenden
in einer Datei auf Ihrem Computer speichern?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the amplifier to factory default settings?</source>
        <translation>Möchten Sie den Verstärker wirklich auf die Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>Loading the configuration into the amplifier.
Cancel stops after the current record; what was sent stays in the amplifier.</source>
        <translation>Die Konfiguration wird in den Verstärker geladen.
Abbrechen hält nach dem aktuellen Datensatz an; was gesendet wurde, bleibt im Verstärker.</translation>
    </message>
    <message>
        <source>Waiting: the amplifier is in use by another program</source>
        <translation>Warten: Der Verstärker ist von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>&amp;Open Offline…</source>
        <translation>&amp;Offline öffnen…</translation>
    </message>
    <message>
        <source>Open Configuration File Offline</source>
        <translation>Konfigurationsdatei offline öffnen</translation>
    </message>
    <message>
        <source> (Offline: %1)</source>
        <translation> (Offline: %1)</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1
before exiting?</source>
        <translation>Möchten Sie die Änderungen an %1
vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1
before opening another file?</source>
        <translation>Möchten Sie die Änderungen an %1
vor dem Öffnen einer anderen Datei speichern?</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was opened.
Do you want to overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen auf dem Datenträger geändert.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>%1 cannot be saved now: %2.</source>
        <translation>%1 kann jetzt nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>A save does not keep these settings of the file:
%1</source>
        <translation>Diese Einstellungen der Datei bleiben beim Speichern nicht erhalten:
%1</translation>
    </message>
    <message>
        <source>Configuration was successfully loaded.</source>
        <translation>Die Konfiguration wurde erfolgreich geladen.</translation>
    </message>
    <message>
        <source>Configuration was successfully saved.</source>
        <translation>Die Konfiguration wurde erfolgreich gespeichert.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Amplifier configuration files (*.ampcfg)</source>
        <translation>Verstärker-Konfigurationsdateien (*.ampcfg)</translation>
    </message>
    <message>
        <source>Amplifier factory configuration files (*.amfcfg)</source>
        <translation>Werks-Konfigurationsdateien des Verstärkers (*.amfcfg)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Load Amplifier Configuration</source>
        <translation>Verstärkerkonfiguration laden</translation>
    </message>
    <message>
        <source>Save Amplifier Configuration File</source>
        <translation>Verstärker-Konfigurationsdatei speichern</translation>
    </message>
</context>
<context>
    <name>HoverHelp</name>
    <message>
        <source>Configures type of EQ for this band.</source>
        <translation>Stellt den EQ-Typ dieses Bands ein.</translation>
    </message>
    <message>
        <source>Configures frequency of this EQ band.</source>
        <translation>Stellt die Frequenz dieses EQ-Bands ein.</translation>
    </message>
    <message>
        <source>Configures Q for this EQ band.</source>
        <translation>Stellt die Güte (Q) dieses EQ-Bands ein.</translation>
    </message>
    <message>
        <source>Configures amount of boost/cut for this EQ band.</source>
        <translation>Stellt die Anhebung/Absenkung dieses EQ-Bands ein.</translation>
    </message>
    <message>
        <source>Red indicates amplifier not connected, green indicates amplifier connected and ready to configure.</source>
        <translation>Rot: Verstärker nicht verbunden; grün: Verstärker verbunden und bereit zur Konfiguration.</translation>
    </message>
    <message>
        <source>Grey indicates a configuration file edited offline: no amplifier is connected, and every change goes to the file when it is saved.</source>
        <translation>Grau: Eine Konfigurationsdatei wird offline bearbeitet; kein Verstärker ist verbunden, und jede Änderung geht beim Speichern in die Datei.</translation>
    </message>
    <message>
        <source>Sets amplifier model information to be displayed for integrator/end-user.</source>
        <translation>Legt die Modellangabe des Verstärkers fest, die Integratoren und Endkunden angezeigt wird.</translation>
    </message>
    <message>
        <source>Displays amplifier model information.</source>
        <translation>Zeigt die Modellangabe des Verstärkers an.</translation>
    </message>
    <message>
        <source>Displays Network Setup controls (DHCP vs. static IP, IP address, subnet, gateway).</source>
        <translation>Öffnet die Netzwerkeinrichtung (DHCP oder statische IP, IP-Adresse, Subnetz, Gateway).</translation>
    </message>
    <message>
        <source>Displays Network Status information (assigned IP addresses, MAC addresses).</source>
        <translation>Öffnet den Netzwerkstatus (zugewiesene IP-Adressen, MAC-Adressen).</translation>
    </message>
    <message>
        <source>Adjusts amplifier output volume.</source>
        <translation>Stellt die Ausgangslautstärke des Verstärkers ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes amplifer output.</source>
        <translation>Schaltet den Ausgang des Verstärkers stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Adjusts Input 1/2 volume.</source>
        <translation>Stellt die Lautstärke von Eingang 1/2 ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes Input 1/2.</source>
        <translation>Schaltet Eingang 1/2 stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Adjusts Analog input volume.</source>
        <translation>Stellt die Lautstärke des Analogeingangs ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes Analog input.</source>
        <translation>Schaltet den Analogeingang stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Adjusts Digital input volume.</source>
        <translation>Stellt die Lautstärke des Digitaleingangs ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes Digital input.</source>
        <translation>Schaltet den Digitaleingang stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Adjusts Dante input volume.</source>
        <translation>Stellt die Lautstärke des Dante-Eingangs ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes Dante input.</source>
        <translation>Schaltet den Dante-Eingang stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Displays Microphone Setup controls (gain, EQ, HPF).</source>
        <translation>Öffnet die Mikrofon-Einrichtung (Vorverstärkung, EQ, HPF).</translation>
    </message>
    <message>
        <source>Configures audio delay, allowing synchronization with video source.</source>
        <translation>Stellt die Audioverzögerung ein, zur Synchronisation mit der Videoquelle.</translation>
    </message>
    <message>
        <source>Configures amplifier for Stereo (2.0) output (Left + Right).</source>
        <translation>Konfiguriert den Verstärker für Stereo-Ausgabe (2.0) (links + rechts).</translation>
    </message>
    <message>
        <source>Configures amplifier for 2.1 output (Left + Right + Subwoofer).</source>
        <translation>Konfiguriert den Verstärker für 2.1-Ausgabe (links + rechts + Subwoofer).</translation>
    </message>
    <message>
        <source>Sets volume offset for subwoofer speaker, to allow level matching with left/right speakers.</source>
        <translation>Legt den Lautstärkeversatz des Subwoofers fest, um seinen Pegel an die Lautsprecher links/rechts anzugleichen.</translation>
    </message>
    <message>
        <source>Loads entire amplifier configuration from a file on your computer.</source>
        <translation>Lädt die gesamte Verstärkerkonfiguration aus einer Datei auf Ihrem Computer.</translation>
    </message>
    <message>
        <source>Saves entire amplifier configuration to a file on your computer.</source>
        <translation>Speichert die gesamte Verstärkerkonfiguration in einer Datei auf Ihrem Computer.</translation>
    </message>
    <message>
        <source>Resets amplifier configuration to factory default settings.</source>
        <translation>Setzt die Verstärkerkonfiguration auf die Werkseinstellungen zurück.</translation>
    </message>
    <message>
        <source>Selects high-pass filter frequency to be used in Stereo mode.</source>
        <translation>Wählt die Frequenz des Hochpassfilters für den Stereobetrieb.</translation>
    </message>
    <message>
        <source>Selects left/right crossover high-pass frequency to be used in 2.1 mode.</source>
        <translation>Wählt die Hochpassfrequenz der Frequenzweiche für links/rechts im 2.1-Betrieb.</translation>
    </message>
    <message>
        <source>Selects subwoofer crossover low-pass frequency to be used in 2.1 mode.</source>
        <translation>Wählt die Tiefpassfrequenz der Frequenzweiche für den Subwoofer im 2.1-Betrieb.</translation>
    </message>
    <message>
        <source>Selects type of crossover to be used in 2.1 mode.</source>
        <translation>Wählt den Frequenzweichentyp für den 2.1-Betrieb.</translation>
    </message>
    <message>
        <source>Adjusts left/right limiter threshold.</source>
        <translation>Stellt die Limiter-Schwelle für links/rechts ein.</translation>
    </message>
    <message>
        <source>Adjusts subwoofer limiter threshold.</source>
        <translation>Stellt die Limiter-Schwelle für den Subwoofer ein.</translation>
    </message>
    <message>
        <source>Selects whether subwoofer output will be phase-inverted in 2.1 mode.</source>
        <translation>Wählt, ob die Phase des Subwoofer-Ausgangs im 2.1-Betrieb umgekehrt wird.</translation>
    </message>
    <message>
        <source>Selects high-pass filter frequency to be used in 2.1 mode.</source>
        <translation>Wählt die Frequenz des Hochpassfilters für den 2.1-Betrieb.</translation>
    </message>
    <message>
        <source>Selects which speaker(s) to EQ (left/right or subwoofer).</source>
        <translation>Wählt die Lautsprecher, deren EQ eingestellt wird (links/rechts oder Subwoofer).</translation>
    </message>
    <message>
        <source>Temporarily mutes left/right speakers.</source>
        <translation>Schaltet die Lautsprecher links/rechts vorübergehend stumm.</translation>
    </message>
    <message>
        <source>Temporarily mutes subwoofer speaker.</source>
        <translation>Schaltet den Subwoofer vorübergehend stumm.</translation>
    </message>
    <message>
        <source>Mutes or unmutes USB input.</source>
        <translation>Schaltet den USB-Eingang stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Adjusts USB input volume.</source>
        <translation>Stellt die Lautstärke des USB-Eingangs ein.</translation>
    </message>
    <message>
        <source>Mutes or unmutes Microphone input.</source>
        <translation>Schaltet den Mikrofoneingang stumm oder hebt die Stummschaltung auf.</translation>
    </message>
    <message>
        <source>Configures Microphone preamp gain.</source>
        <translation>Stellt die Vorverstärkung des Mikrofons ein.</translation>
    </message>
    <message>
        <source>Sets minimum Microphone high-pass filter frequency.</source>
        <translation>Legt die niedrigste Frequenz des Mikrofon-Hochpassfilters fest.</translation>
    </message>
    <message>
        <source>Sets Microphone high-pass filter frequency.  Set to &quot;Off&quot; to turn off Microphone HPF.</source>
        <translation>Legt die Frequenz des Mikrofon-Hochpassfilters fest.  &quot;Off&quot; schaltet den Mikrofon-HPF aus.</translation>
    </message>
    <message>
        <source>Exits Microphone Setup dialog.</source>
        <translation>Schließt die Mikrofon-Einrichtung.</translation>
    </message>
    <message>
        <source>Shows the response curve of the Microphone EQ.</source>
        <translation>Zeigt den Frequenzgang des Mikrofon-EQ.</translation>
    </message>
    <message>
        <source>Exits Network Setup dialog and keeps configuration changes.</source>
        <translation>Schließt die Netzwerkeinrichtung und übernimmt die Änderungen.</translation>
    </message>
    <message>
        <source>Exits Network Setup dialog and discards configuration changes.</source>
        <translation>Schließt die Netzwerkeinrichtung und verwirft die Änderungen.</translation>
    </message>
    <message>
        <source>Configures the Telnet port for the network control interface.</source>
        <translation>Stellt den Telnet-Port der Netzwerk-Steuerschnittstelle ein.</translation>
    </message>
    <message>
        <source>Enables/disables static IP addressing.</source>
        <translation>Schaltet die statische IP-Adressierung ein oder aus.</translation>
    </message>
    <message>
        <source>Configures static IP address.</source>
        <translation>Stellt die statische IP-Adresse ein.</translation>
    </message>
    <message>
        <source>Configures static IP subnet mask.</source>
        <translation>Stellt die Subnetzmaske der statischen IP ein.</translation>
    </message>
    <message>
        <source>Configures static gateway IP address.</source>
        <translation>Stellt die statische Gateway-IP-Adresse ein.</translation>
    </message>
    <message>
        <source>Exits Network Status dialog.</source>
        <translation>Schließt den Netzwerkstatus.</translation>
    </message>
    <message>
        <source>Displays the configuration information for the Network Control Interface.</source>
        <translation>Zeigt die Konfiguration der Netzwerk-Steuerschnittstelle an.</translation>
    </message>
    <message>
        <source>Displays the configuration information for the Dante Audio Interface.</source>
        <translation>Zeigt die Konfiguration der Dante-Audioschnittstelle an.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Status</source>
        <translation>Gerätestatus</translation>
    </message>
    <message>
        <source>USB Connected:</source>
        <translation>USB verbunden:</translation>
    </message>
    <message>
        <source>Velmora Model:</source>
        <translation>Velmora-Modell:</translation>
    </message>
    <message>
        <source>Master Volume</source>
        <translation>Gesamtlautstärke</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Speaker EQ Settings</source>
        <translation>Lautsprecher-EQ-Einstellungen</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Network Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>The network option is not installed.</source>
        <translation>Die Netzwerkoption ist nicht installiert.</translation>
    </message>
    <message>
        <source>Input Configuration</source>
        <translation>Eingangskonfiguration</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Input 1/2:</source>
        <translation>Eing. 1/2:</translation>
    </message>
    <message>
        <source>Analog:</source>
        <translation>Analog:</translation>
    </message>
    <message>
        <source>Digital:</source>
        <translation>Digital:</translation>
    </message>
    <message>
        <source>USB:</source>
        <translation>USB:</translation>
    </message>
    <message>
        <source>Dante:</source>
        <translation>Dante:</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>Mikrofon:</translation>
    </message>
    <message>
        <source>Mic Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Audio Delay (A/V Sync)</source>
        <translation>Audioverzögerung (A/V-Synchronisation)</translation>
    </message>
    <message>
        <source>Speaker Configuration</source>
        <translation>Lautsprecherkonfiguration</translation>
    </message>
    <message>
        <source>Stereo (Left + Right)</source>
        <translation>Stereo (links + rechts)</translation>
    </message>
    <message>
        <source>2.1 (Left + Right + Subwoofer)</source>
        <translation>2.1 (links + rechts + Subwoofer)</translation>
    </message>
    <message>
        <source>Subwoofer Level:</source>
        <translation>Subwoofer-Pegel:</translation>
    </message>
    <message>
        <source>Load/Save Settings</source>
        <translation>Einstellungen laden/speichern</translation>
    </message>
    <message>
        <source>Load from File</source>
        <translation>Aus Datei laden</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Factory EQ Settings</source>
        <translation>Werks-EQ-Einstellungen</translation>
    </message>
    <message>
        <source>Speaker Select:</source>
        <translation>Lautsprecher:</translation>
    </message>
    <message>
        <source>Factory Stereo Speaker Settings</source>
        <translation>Werkseinstellungen Stereo-Lautsprecher</translation>
    </message>
    <message>
        <source>HPF:</source>
        <translation>HPF:</translation>
    </message>
    <message>
        <source>Factory 2.1 Speaker Settings</source>
        <translation>Werkseinstellungen 2.1-Lautsprecher</translation>
    </message>
    <message>
        <source>Crossover Type:</source>
        <translation>Weichentyp:</translation>
    </message>
    <message>
        <source>L/R HPF:</source>
        <translation>L/R-HPF:</translation>
    </message>
    <message>
        <source>Sub LPF:</source>
        <translation>Sub-LPF:</translation>
    </message>
    <message>
        <source>Invert Sub Phase</source>
        <translation>Sub-Phase umkehren</translation>
    </message>
    <message>
        <source>Mute L/R</source>
        <translation>L/R stumm</translation>
    </message>
    <message>
        <source>Mute Sub</source>
        <translation>Sub stumm</translation>
    </message>
    <message>
        <source>Factory Limiter Settings</source>
        <translation>Werkseinstellungen Limiter</translation>
    </message>
    <message>
        <source>L/R:</source>
        <translation>L/R:</translation>
    </message>
    <message>
        <source>Sub:</source>
        <translation>Sub:</translation>
    </message>
    <message>
        <source>Velmora Audio Configuration</source>
        <translation>Velmora Audio-Konfiguration</translation>
    </message>
</context>
<context>
    <name>MicrophoneSetup</name>
    <message>
        <source>Microphone EQ</source>
        <translation>Mikrofon-EQ</translation>
    </message>
    <message>
        <source>Microphone Input</source>
        <translation>Mikrofoneingang</translation>
    </message>
    <message>
        <source>Mic Gain:</source>
        <translation>Vorverstärkung:</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Mic HPF:</source>
        <translation>Mikrofon-HPF:</translation>
    </message>
    <message>
        <source>Mic minimum HPF:</source>
        <translation>Mindest-HPF:</translation>
    </message>
    <message>
        <source>EQ &amp;Response...</source>
        <translation>&amp;Frequenzgang...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Microphone Setup</source>
        <translation>Mikrofon-Einrichtung</translation>
    </message>
</context>
<context>
    <name>NetworkSetup</name>
    <message>
        <source>Telnet Port:</source>
        <translation>Telnet-Port:</translation>
    </message>
    <message>
        <source>Use Static IP</source>
        <translation>Statische IP verwenden</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Subnet mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <source>Gateway IP:</source>
        <translation>Gateway-IP:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Network Setup</source>
        <translation>Netzwerkeinrichtung</translation>
    </message>
</context>
<context>
    <name>NetworkStatus</name>
    <message>
        <source>Network Control Interface</source>
        <translation>Netzwerk-Steuerschnittstelle</translation>
    </message>
    <message>
        <source>Network MAC address:</source>
        <translation>Netzwerk-MAC-Adresse:</translation>
    </message>
    <message>
        <source>Dante Audio Interface</source>
        <translation>Dante-Audioschnittstelle</translation>
    </message>
    <message>
        <source>Dante MAC address:</source>
        <translation>Dante-MAC-Adresse:</translation>
    </message>
    <message>
        <source>Assigned IP address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Assigned subnet mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <source>Assigned gateway IP:</source>
        <translation>Gateway-IP:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>Netzwerkstatus</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About ZellConfig...</source>
        <translation>Ü&amp;ber ZellConfig...</translation>
    </message>
    <message>
        <source>&amp;Debug mode</source>
        <translation>&amp;Debug-Modus</translation>
    </message>
    <message>
        <source>Velmora Audio Configuration %u.%02u.%04u</source>
        <translation>Velmora Audio-Konfiguration %u.%02u.%04u</translation>
    </message>
    <message>
        <source> (Firmware %1)</source>
        <translation> (Firmware %1)</translation>
    </message>
</context>
<context>
    <name>zell::BusyAmplifierWait</name>
    <message>
        <source>The amplifier is in use by another program.
Waiting until it is free...</source>
        <translation>Der Verstärker ist von einem anderen Programm belegt.
Es wird gewartet, bis er frei ist...</translation>
    </message>
</context>
<context>
    <name>zell::CDIDoruviDlg</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>EQ &amp;Response</source>
        <translation>EQ-&amp;Frequenzgang</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Links/Rechts</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>The amplifier is not responding.</source>
        <translation>Der Verstärker antwortet nicht.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>zell::CNetworkConfigDlg</name>
    <message>
        <source>Invalid subnet mask</source>
        <translation>Ungültige Subnetzmaske</translation>
    </message>
</context>
<context>
    <name>zell::EqResponsePlot</name>
    <message>
        <source>Equaliser response curve</source>
        <translation>EQ-Frequenzgang</translation>
    </message>
    <message>
        <source>%1 from %2 at %3 to %4 at %5</source>
        <translation>%1 von %2 bei %3 bis %4 bei %5</translation>
    </message>
</context>
<context>
    <name>zell::EqResponseWindow</name>
    <message>
        <source>Microphone EQ Response</source>
        <translation>Mikrofon-EQ-Frequenzgang</translation>
    </message>
    <message>
        <source>EQ Response</source>
        <translation>EQ-Frequenzgang</translation>
    </message>
    <message>
        <source>Readout at the cursor</source>
        <translation>Messwert am Cursor</translation>
    </message>
    <message>
        <source>&amp;Crossover (L/R high-pass, Sub low-pass)</source>
        <translation>&amp;Frequenzweiche (L/R-Hochpass, Sub-Tiefpass)</translation>
    </message>
    <message>
        <source>Draws the Factory EQ of the speaker selected in the factory column as well.</source>
        <translation>Zeichnet auch den Werks-EQ des in der Werksspalte gewählten Lautsprechers.</translation>
    </message>
    <message>
        <source>Draws the 2.1 crossover&apos;s high-pass and low-pass filters as well.</source>
        <translation>Zeichnet auch Hochpass- und Tiefpassfilter der 2.1-Frequenzweiche.</translation>
    </message>
    <message>
        <source>Computed from standard filter shapes (second-order sections at an assumed 48 kHz sample rate), not measured: the amplifier&apos;s own filters may differ.</source>
        <translation>Berechnet aus Standard-Filterformen (Filter zweiter Ordnung bei angenommenen 48 kHz Abtastrate), nicht gemessen: Die Filter des Verstärkers können abweichen.</translation>
    </message>
    <message>
        <source>The high-pass filter is taken to be a second-order Butterworth (12 dB per octave).</source>
        <translation>Das Hochpassfilter wird als Butterworth zweiter Ordnung angenommen (12 dB pro Oktave).</translation>
    </message>
    <message>
        <source>Closes this view.</source>
        <translation>Schließt diese Ansicht.</translation>
    </message>
    <message>
        <source>Microphone EQ</source>
        <translation>Mikrofon-EQ</translation>
    </message>
    <message>
        <source>Speaker EQ</source>
        <translation>Lautsprecher-EQ</translation>
    </message>
    <message>
        <source>Disconnected: no amplifier is connected, so there is no curve.</source>
        <translation>Getrennt: Es ist kein Verstärker verbunden, daher gibt es keine Kurve.</translation>
    </message>
    <message>
        <source>Factory EQ (Subwoofer)</source>
        <translation>Werks-EQ (Subwoofer)</translation>
    </message>
    <message>
        <source>Factory EQ (Left/Right)</source>
        <translation>Werks-EQ (Links/Rechts)</translation>
    </message>
    <message>
        <source>L/R high-pass</source>
        <translation>L/R-Hochpass</translation>
    </message>
    <message>
        <source>Sub low-pass</source>
        <translation>Sub-Tiefpass</translation>
    </message>
</context>
<context>
    <name>zell::ProgressDialog</name>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 von %2 Datensätzen</translation>
    </message>
    <message>
        <source>Sending the configuration</source>
        <translation>Konfiguration wird gesendet</translation>
    </message>
    <message>
        <source>Records sent</source>
        <translation>Gesendete Datensätze</translation>
    </message>
    <message>
        <source>Stops after the record on its way; the records sent stay.</source>
        <translation>Hält nach dem laufenden Datensatz an; die gesendeten Datensätze bleiben.</translation>
    </message>
    <message>
        <source>Amplifier in use</source>
        <translation>Verstärker belegt</translation>
    </message>
    <message>
        <source>Waiting for the amplifier</source>
        <translation>Warten auf den Verstärker</translation>
    </message>
    <message>
        <source>Stops waiting; the change is not sent.</source>
        <translation>Beendet das Warten; die Änderung wird nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>OfflineOpen</name>
    <message>
        <source>%1 cannot be opened offline: %2.</source>
        <translation>%1 kann nicht offline geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>another program is changing it</source>
        <translation>ein anderes Programm ändert sie gerade</translation>
    </message>
    <message>
        <source>it cannot be locked (%1)</source>
        <translation>sie kann nicht gesperrt werden (%1)</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it holds a configuration of the model with the USB input, not of the model without the USB input</source>
        <translation>sie enthält eine Konfiguration des Modells mit USB-Eingang, nicht des Modells ohne USB-Eingang</translation>
    </message>
    <message>
        <source>it holds a configuration of the model without the USB input, not of the model with the USB input</source>
        <translation>sie enthält eine Konfiguration des Modells ohne USB-Eingang, nicht des Modells mit USB-Eingang</translation>
    </message>
    <message>
        <source>it is a factory configuration file, which only the factory build opens</source>
        <translation>sie ist eine Werks-Konfigurationsdatei, die nur die Werksversion öffnet</translation>
    </message>
    <message>
        <source>the record at offset %1 is malformed: %2</source>
        <translation>der Datensatz bei Offset %1 ist fehlerhaft: %2</translation>
    </message>
    <message>
        <source>the record at offset %1 (report %2) is refused</source>
        <translation>der Datensatz bei Offset %1 (Report %2) wird abgelehnt</translation>
    </message>
    <message>
        <source>the configuration cannot be read back</source>
        <translation>die Konfiguration kann nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>report id %1 is outside %2..%3</source>
        <translation>die Report-ID %1 liegt außerhalb von %2..%3</translation>
    </message>
    <message>
        <source>payload length %1 is above %2</source>
        <translation>die Nutzdatenlänge %1 ist größer als %2</translation>
    </message>
    <message>
        <source>the record runs past the end of the file</source>
        <translation>der Datensatz reicht über das Dateiende hinaus</translation>
    </message>
</context>
</TS>
