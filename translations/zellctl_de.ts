<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>OfflineOpen</name>
    <message>
        <source>%1 cannot be opened offline: %2.</source>
        <translation>%1 kann nicht offline geöffnet werden: %2.</translation>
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
    <message>
        <source>another program is changing it</source>
        <translation>ein anderes Programm ändert sie gerade</translation>
    </message>
    <message>
        <source>it cannot be locked (%1)</source>
        <translation>sie kann nicht gesperrt werden (%1)</translation>
    </message>
</context>
<context>
    <name>zellctl</name>
    <message>
        <source>%1 amplifiers have the serial number %2:%3; choose one by its path</source>
        <translation>%1 Verstärker haben die Seriennummer %2:%3; wählen Sie einen über seinen Pfad</translation>
    </message>
    <message>
        <source>a factory configuration file</source>
        <translation>eine Werks-Konfigurationsdatei</translation>
    </message>
    <message>
        <source>an amplifier configuration file</source>
        <translation>eine Verstärker-Konfigurationsdatei</translation>
    </message>
    <message>
        <source>%1 does not take %2</source>
        <translation>%1 nimmt %2 nicht an</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 gilt nur zusammen mit %2</translation>
    </message>
    <message>
        <source>an empty FILE</source>
        <translation>einen leeren Dateinamen</translation>
    </message>
    <message>
        <source>%1 needs a FILE, or two files A and B</source>
        <translation>%1 braucht eine Datei FILE oder zwei Dateien A und B</translation>
    </message>
    <message>
        <source>Reading: %1/%2 records</source>
        <translation>Lesen: %1/%2 Datensätze</translation>
    </message>
    <message>
        <source>%1 is %2 and %3 is %4; only files of one kind can be compared</source>
        <translation>%1 ist %2 und %3 ist %4; nur Dateien derselben Art lassen sich vergleichen</translation>
    </message>
    <message>
        <source>%1 needs a FILE</source>
        <translation>%1 braucht eine Datei FILE</translation>
    </message>
    <message>
        <source>no amplifier is attached</source>
        <translation>kein Verstärker ist angeschlossen</translation>
    </message>
    <message>
        <source>%1 is an amplifier configuration file, which holds no factory settings; it was left as it was</source>
        <translation>%1 ist eine Verstärker-Konfigurationsdatei, die keine Werkseinstellungen enthält; sie bleibt, wie sie war</translation>
    </message>
    <message>
        <source>%1 was saved without these settings of the file, which a save does not keep: %2</source>
        <translation>%1 wurde ohne diese Einstellungen der Datei gespeichert, die beim Speichern nicht erhalten bleiben: %2</translation>
    </message>
    <message>
        <source>%1 interrupted: %2</source>
        <translation>%1 unterbrochen: %2</translation>
    </message>
    <message>
        <source>nothing was sent</source>
        <translation>nichts wurde gesendet</translation>
    </message>
    <message>
        <source>%1 of %2 records were sent</source>
        <translation>%1 von %2 Datensätzen wurden gesendet</translation>
    </message>
    <message>
        <source>nothing was saved</source>
        <translation>nichts wurde gespeichert</translation>
    </message>
    <message>
        <source>Saving: %1/%2 records</source>
        <translation>Speichern: %1/%2 Datensätze</translation>
    </message>
    <message>
        <source>Loading: %1/%2 records</source>
        <translation>Laden: %1/%2 Datensätze</translation>
    </message>
    <message>
        <source>Usage: zellctl [--device PATH | --all | --file FILE [--model usb|no-usb]] VERB [ARGUMENTS]
</source>
        <translation>Aufruf: zellctl [--device PATH | --all | --file FILE [--model usb|no-usb]] VERB [ARGUMENTE]
</translation>
    </message>
    <message>
        <source>Configure the Zell audio control module from the command line, with the same exchanges with the amplifier, operation labels and step names as the configuration window.</source>
        <translation>Das Zell-Audiosteuermodul über die Kommandozeile konfigurieren, mit demselben Austausch mit dem Verstärker und denselben Vorgangs- und Schrittnamen wie im Konfigurationsfenster.</translation>
    </message>
    <message>
        <source>use the amplifier at PATH (a hidraw node, or sim:SOCKET for a simulated one); without it, the amplifier the window would pick, the model with the USB input first</source>
        <translation>den Verstärker unter PATH verwenden (ein hidraw-Gerät oder sim:SOCKET für einen simulierten); ohne diese Option den Verstärker, den das Fenster wählen würde, zuerst das Modell mit USB-Eingang</translation>
    </message>
    <message>
        <source>use the amplifier whose serial number is XYZ, as list shows it</source>
        <translation>den Verstärker mit der Seriennummer XYZ verwenden, wie list sie zeigt</translation>
    </message>
    <message>
        <source>run the verb on every attached amplifier in turn, in the order of list, each line prefixed with the amplifier&apos;s path and serial number, or with --json one JSON object per amplifier per line (path, serial, exit, result, errors); the exit status is the highest of them (diff without any amplifier: 2), and a last line names the amplifiers that differ or failed</source>
        <translation>das Verb nacheinander auf jedem angeschlossenen Verstärker ausführen, in der Reihenfolge von list, jede Zeile mit Pfad und Seriennummer des Verstärkers davor, oder mit --json ein JSON-Objekt je Verstärker und Zeile (path, serial, exit, result, errors); der Exit-Status ist der höchste von ihnen (diff ohne jeden Verstärker: 2), und eine letzte Zeile nennt die Verstärker, die abweichen oder fehlgeschlagen sind</translation>
    </message>
    <message>
        <source>act on the configuration file FILE as on an amplifier of the model it was saved from; a verb that changes a setting rewrites FILE with the safe save of save</source>
        <translation>auf die Konfigurationsdatei FILE wirken wie auf einen Verstärker des Modells, von dem sie gespeichert wurde; ein Verb, das eine Einstellung ändert, schreibt FILE mit dem sicheren Speichern von save neu</translation>
    </message>
    <message>
        <source>with --file: the model the file is for (with or without the USB input); FILE is then created when it does not exist</source>
        <translation>mit --file: das Modell, für das die Datei ist (mit oder ohne USB-Eingang); FILE wird dann angelegt, wenn es sie nicht gibt</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>diese Hilfe ausgeben und beenden</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>die Version ausgeben und beenden</translation>
    </message>
    <message>
        <source>Values are read as the window reads text typed into its edits: DB is a number of dB or -inf, HZ a whole number of hertz, Q and MS decimal numbers; text after the number, such as a unit, is ignored. A volume beyond its slider is set to the slider&apos;s end; other values outside their range are refused. N is a band from 1 to 5; TYPE is low-shelf, peak/dip, high-shelf or notch. A band is written whole, as the window holds it: zellctl reads the band first and changes one field. An input level writes the whole mix, with the other inputs at the levels the amplifier holds. Settings whose control the window disables on this amplifier (Dante without the network option, USB on the model without the USB input, the Q of a shelf band, the subwoofer level in Stereo) are refused.</source>
        <translation>Werte werden gelesen, wie das Fenster Text liest, der in seine Eingabefelder getippt wird: DB ist eine Zahl in dB oder -inf, HZ eine ganze Zahl in Hertz, Q und MS Dezimalzahlen mit Punkt; Text nach der Zahl, etwa eine Einheit, wird ignoriert. Eine Lautstärke jenseits ihres Schiebereglers wird auf das Ende des Reglers gesetzt; andere Werte außerhalb ihres Bereichs werden abgelehnt. N ist ein Band von 1 bis 5; TYPE ist low-shelf, peak/dip, high-shelf oder notch. Ein Band wird als Ganzes geschrieben, wie das Fenster es hält: zellctl liest das Band zuerst und ändert ein Feld. Ein Eingangspegel schreibt den ganzen Mix, mit den anderen Eingängen auf den Pegeln, die der Verstärker hält. Einstellungen, deren Bedienelement das Fenster auf diesem Verstärker sperrt (Dante ohne die Netzwerkoption, USB beim Modell ohne USB-Eingang, der Q-Wert eines Shelf-Bands, der Subwoofer-Pegel in Stereo), werden abgelehnt.</translation>
    </message>
    <message>
        <source>show prints one &quot;NAME: TEXT&quot; line per setting, the names as set takes them and the texts as the window shows them, including the hidden factory column; --json prints one object with each setting&apos;s raw code and text; --mic and --network add the settings of the Microphone Setup, Network Setup and Network Status dialogs.</source>
        <translation>show gibt je Einstellung eine Zeile &quot;NAME: TEXT&quot; aus, die Namen, wie set sie annimmt, und die Texte, wie das Fenster sie auf Englisch zeigt, einschließlich der verborgenen Werksspalte; --json gibt ein Objekt mit Rohcode und Text jeder Einstellung aus; --mic und --network fügen die Einstellungen der Dialoge Mikrofon-Einrichtung, Netzwerkeinrichtung und Netzwerkstatus hinzu.</translation>
    </message>
    <message>
        <source>save and load show their progress on a terminal and print the window&apos;s success message. A load sends one record every 100 ms; unlike the window, zellctl does not read the settings back afterwards (run show). save --factory writes the factory configuration file. reset asks no question: it sends the reset and reboot codes only with --yes (--factory sends the factory reset code).</source>
        <translation>save und load zeigen ihren Fortschritt auf einem Terminal und geben die Erfolgsmeldung des Fensters aus. Laden sendet alle 100 ms einen Datensatz; anders als das Fenster liest zellctl die Einstellungen danach nicht zurück (dazu show aufrufen). save --factory schreibt die Werks-Konfigurationsdatei. reset stellt keine Rückfrage: Es sendet die Codes für Zurücksetzen und Neustart nur mit --yes (--factory sendet den Code für das Zurücksetzen auf Werkseinstellungen).</translation>
    </message>
    <message>
        <source>dump needs no amplifier and prints &quot;OFFSET NAME (SELECTION): VALUE&quot; per record; a malformed record ends the listing. monitor prints &quot;arrival PATH&quot; or &quot;removal PATH&quot; per event until SIGINT or SIGTERM.</source>
        <translation>dump braucht keinen Verstärker und gibt je Datensatz &quot;OFFSET NAME (SELECTION): VALUE&quot; aus; ein fehlerhafter Datensatz beendet die Auflistung. monitor gibt je Ereignis &quot;arrival PATH&quot; oder &quot;removal PATH&quot; aus, bis SIGINT oder SIGTERM eintrifft.</translation>
    </message>
    <message>
        <source>diff prints one &quot;NAME: A → B&quot; line per setting that differs, by the names and texts of show, &quot;(none)&quot; where a side holds no record of it; records no name expresses follow as &quot;REPORT (SELECTION): A → B&quot; in hexadecimal. With one FILE it reads the amplifier&apos;s configuration as save does (save --factory for a factory file) and writes no file. Both files must be of one kind. Its exit status is that of diff(1): 0 equal, 1 different, 2 not compared (a file that is malformed or of the other kind, or the amplifier failed); nothing is sent to the amplifier before every file has been read.</source>
        <translation>diff gibt je abweichender Einstellung eine Zeile &quot;NAME: A → B&quot; aus, mit den Namen und Texten von show, &quot;(none)&quot;, wo eine Seite keinen Datensatz dazu hat; Datensätze, die kein Name ausdrückt, folgen als &quot;REPORT (SELECTION): A → B&quot; hexadezimal. Mit einer Datei FILE liest es die Konfiguration des Verstärkers, wie save es tut (save --factory für eine Werks-Konfigurationsdatei), und schreibt keine Datei. Beide Dateien müssen derselben Art sein. Sein Exit-Status ist der von diff(1): 0 gleich, 1 verschieden, 2 nicht verglichen (eine Datei ist fehlerhaft oder von der anderen Art, oder der Verstärker hat versagt); nichts wird an den Verstärker gesendet, bevor jede Datei gelesen ist.</translation>
    </message>
    <message>
        <source>With --file, the file is replayed into an amplifier model inside zellctl, with the network option, and every verb but list, monitor and dump acts on it as on an attached amplifier, without the pauses between records. The file is written only when the verb succeeded and the configuration it holds changed; a file that is malformed or truncated is refused and left as it was. reset --yes with --file and --model creates a file of the factory defaults.</source>
        <translation>Mit --file wird die Datei in ein Verstärkermodell innerhalb von zellctl eingespielt, mit der Netzwerkoption, und jedes Verb außer list, monitor und dump wirkt darauf wie auf einen angeschlossenen Verstärker, ohne die Pausen zwischen den Datensätzen. Die Datei wird nur geschrieben, wenn das Verb gelungen ist und sich die Konfiguration darin geändert hat; eine fehlerhafte oder abgeschnittene Datei wird abgelehnt und bleibt, wie sie war. reset --yes mit --file und --model legt eine Datei mit den Werkseinstellungen an.</translation>
    </message>
    <message>
        <source>With --all, list&apos;s amplifiers are visited one after the other; a signal that stops a save or load on one ends the round. --all load FILE followed by --all diff FILE checks that every amplifier holds FILE. A file of the model with the USB input is refused by the model without it before anything is sent.</source>
        <translation>Mit --all werden die Verstärker von list nacheinander besucht; ein Signal, das auf einem davon Speichern oder Laden anhält, beendet die Runde. --all load FILE gefolgt von --all diff FILE prüft, dass jeder Verstärker FILE enthält. Eine Datei des Modells mit USB-Eingang lehnt das Modell ohne ihn ab, bevor etwas gesendet wird.</translation>
    </message>
    <message>
        <source>eq-response prints &quot;FREQUENCY Hz: GAIN dB&quot; at 481 frequencies from 20 Hz to 20000 Hz, log spaced, for the speaker equaliser (or with --mic the microphone equaliser behind its high-pass filter, taken to be a second-order Butterworth) as the amplifier holds it, computed from standard filter shapes at 48 kHz like the window&apos;s EQ Response view. With --measurement FILE it prints what the measurement would read with that equaliser in the path, where the measurement reaches, normalised to its mean level over --range.</source>
        <translation>eq-response gibt &quot;FREQUENCY Hz: GAIN dB&quot; bei 481 logarithmisch verteilten Frequenzen von 20 Hz bis 20000 Hz aus, für den Lautsprecher-EQ (oder mit --mic den Mikrofon-EQ hinter seinem Hochpassfilter, angenommen als Butterworth zweiter Ordnung), wie der Verstärker ihn hält, berechnet aus Standard-Filterformen bei 48 kHz wie die Ansicht EQ-Frequenzgang des Fensters. Mit --measurement FILE gibt es aus, was die Messung mit diesem EQ im Signalweg zeigen würde, soweit die Messung reicht, auf ihren mittleren Pegel über --range normiert.</translation>
    </message>
    <message>
        <source>eq fit MEASUREMENT [--target flat|FILE] [--range 40-16000] [--max-boost 6] [--mic] [--apply | --json] reads a measurement (REW&apos;s text export, or a table of frequency and level) normalised to its mean level over --range, and chooses the five bands, each with its type, frequency, Q in tenths and gain in half dB, that bring it closest to the target (flat, or a FILE of the same form) over that range. It prints the bands and the RMS and largest deviation before and after, and takes the measurement to be made with the equaliser flat. Together the bands never boost by more than --max-boost: boosting into a room&apos;s null only wastes headroom, as the reflection that cancels the sound there cancels the boost too. --apply writes the bands as their controls would.</source>
        <translation>eq fit MEASUREMENT [--target flat|FILE] [--range 40-16000] [--max-boost 6] [--mic] [--apply | --json] liest eine Messung (den Textexport von REW oder eine Tabelle aus Frequenz und Pegel), auf ihren mittleren Pegel über --range normiert, und wählt die fünf Bänder, jedes mit Typ, Frequenz, Q in Zehnteln und Verstärkung in halben dB, die sie über diesen Bereich dem Ziel am nächsten bringen (flach oder eine FILE derselben Form). Es gibt die Bänder und die RMS- und größte Abweichung vorher und nachher aus und nimmt an, dass die Messung mit flachem EQ entstand. Zusammen heben die Bänder nie um mehr als --max-boost an: eine Anhebung in eine Raumauslöschung verschwendet nur Aussteuerungsreserve, denn die Reflexion, die dort den Schall auslöscht, löscht auch die Anhebung aus. --apply schreibt die Bänder, wie ihre Bedienelemente es täten.</translation>
    </message>
    <message>
        <source>%1, line %2: a filter type zellctl does not know</source>
        <translation>%1, Zeile %2: ein Filtertyp, den zellctl nicht kennt</translation>
    </message>
    <message>
        <source>%1, line %2: Fc, Gain or Q without a sensible number</source>
        <translation>%1, Zeile %2: Fc, Gain oder Q ohne sinnvolle Zahl</translation>
    </message>
    <message>
        <source>%1, line %2: a filter without Fc</source>
        <translation>%1, Zeile %2: ein Filter ohne Fc</translation>
    </message>
    <message>
        <source>%1, line %2: not a filter line</source>
        <translation>%1, Zeile %2: keine Filterzeile</translation>
    </message>
    <message>
        <source>%1, line %2: too many filters</source>
        <translation>%1, Zeile %2: zu viele Filter</translation>
    </message>
    <message>
        <source>%1: no filter that is on (&quot;Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41&quot;)</source>
        <translation>%1: kein eingeschalteter Filter (&quot;Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41&quot;)</translation>
    </message>
    <message>
        <source>%1 needs a filter set file</source>
        <translation>%1 braucht eine Filtersatz-Datei</translation>
    </message>
    <message>
        <source>write a filter set (&quot;Filter 1: ON PK Fc 100 Hz ...&quot;) into the bands</source>
        <translation>einen Filtersatz (&quot;Filter 1: ON PK Fc 100 Hz ...&quot;) in die Bänder schreiben</translation>
    </message>
    <message>
        <source>print the bands as such a filter set</source>
        <translation>die Bänder als solchen Filtersatz ausgeben</translation>
    </message>
    <message>
        <source>eq import FILE writes a filter set as room measurement and equaliser programs exchange it (&quot;Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41&quot;, with PK, LS/LSC, HS/HSC, NO and their variants) into the speaker (or with --mic the microphone) bands. A set the bands can hold is written exactly, rounded to their steps, each rounding printed; one with more than five filters, or types or values the bands lack, is drawn as a curve, the bands are fitted to it and the error is printed. eq export prints the bands in that form, shelves as LSC/HSC with their Q, so that an export imports back unchanged.</source>
        <translation>eq import FILE schreibt einen Filtersatz, wie Raummess- und Equalizer-Programme ihn austauschen (&quot;Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41&quot;, mit PK, LS/LSC, HS/HSC, NO und ihren Varianten), in die Bänder des Lautsprecher-EQ (oder mit --mic des Mikrofon-EQ). Ein Satz, den die Bänder halten können, wird genau geschrieben, auf ihre Schritte gerundet, jede Rundung ausgegeben; einer mit mehr als fünf Filtern oder mit Typen oder Werten, die den Bändern fehlen, wird als Kurve berechnet, die Bänder werden an sie angepasst und die Abweichung ausgegeben. eq export gibt die Bänder in dieser Form aus, Shelf-Bänder als LSC/HSC mit ihrem Q, sodass ein Export unverändert zurück importiert wird.</translation>
    </message>
    <message>
        <source>%1 takes LOW-HIGH in Hz, e.g. 40-16000</source>
        <translation>%1 erwartet UNTEN-OBEN in Hz, z. B. 40-16000</translation>
    </message>
    <message>
        <source>%1 takes a level from 0 to 12 dB</source>
        <translation>%1 erwartet einen Pegel von 0 bis 12 dB</translation>
    </message>
    <message>
        <source>%1 needs a measurement file</source>
        <translation>%1 braucht eine Messdatei</translation>
    </message>
    <message>
        <source>%1 takes --apply or --json, not both</source>
        <translation>%1 nimmt --apply oder --json an, nicht beides</translation>
    </message>
    <message>
        <source>eq takes fit, import or export, not %1</source>
        <translation>eq erwartet fit, import oder export, nicht %1</translation>
    </message>
    <message>
        <source>choose the five bands that bring a measurement closest to a target</source>
        <translation>die fünf Bänder wählen, die eine Messung einem Ziel am nächsten bringen</translation>
    </message>
    <message>
        <source>%1, line %2: expected numbers (frequency in Hz, level in dB, optionally phase)</source>
        <translation>%1, Zeile %2: Zahlen erwartet (Frequenz in Hz, Pegel in dB, wahlweise Phase)</translation>
    </message>
    <message>
        <source>%1, line %2: a frequency without a level</source>
        <translation>%1, Zeile %2: eine Frequenz ohne Pegel</translation>
    </message>
    <message>
        <source>%1, line %2: more columns than frequency, level and phase</source>
        <translation>%1, Zeile %2: mehr Spalten als Frequenz, Pegel und Phase</translation>
    </message>
    <message>
        <source>%1, line %2: the frequency must be above 0 Hz</source>
        <translation>%1, Zeile %2: die Frequenz muss über 0 Hz liegen</translation>
    </message>
    <message>
        <source>%1, line %2: the frequency must rise from line to line</source>
        <translation>%1, Zeile %2: die Frequenz muss von Zeile zu Zeile steigen</translation>
    </message>
    <message>
        <source>%1, line %2: the level is no measured level</source>
        <translation>%1, Zeile %2: der Pegel ist kein gemessener Pegel</translation>
    </message>
    <message>
        <source>%1, line %2: line too long</source>
        <translation>%1, Zeile %2: Zeile zu lang</translation>
    </message>
    <message>
        <source>%1, line %2: too many points</source>
        <translation>%1, Zeile %2: zu viele Punkte</translation>
    </message>
    <message>
        <source>%1: no measurement (fewer than two frequencies)</source>
        <translation>%1: keine Messung (weniger als zwei Frequenzen)</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: not a measurement file (a regular file of at most 16 MB)</source>
        <translation>%1: keine Messdatei (eine gewöhnliche Datei von höchstens 16 MB)</translation>
    </message>
    <message>
        <source>%1: the measurement does not reach into %2-%3 Hz</source>
        <translation>%1: die Messung reicht nicht in %2-%3 Hz</translation>
    </message>
    <message>
        <source>Exit status:
  0  done
  1  the amplifier or the system failed; the reason is printed as the operation
     log would show it
  2  the command line was wrong, or asks for what the window would not allow
  129, 130, 143
     save or load stopped by SIGHUP, SIGINT or SIGTERM after the record on its way;
     a save then leaves the file as it was, a load the records sent so far
  diff exits as diff(1) does: 0 equal, 1 different, 2 not compared
</source>
        <translation>Exit-Status:
  0  erledigt
  1  der Verstärker oder das System hat versagt; der Grund wird ausgegeben, wie
     das Vorgangsprotokoll ihn zeigen würde
  2  die Kommandozeile war falsch oder verlangt, was das Fenster nicht zuließe
  129, 130, 143
     save oder load durch SIGHUP, SIGINT oder SIGTERM nach dem laufenden
     Datensatz angehalten; Speichern lässt die Datei dann, wie sie war, Laden
     die bis dahin gesendeten Datensätze
  diff endet wie diff(1): 0 gleich, 1 verschieden, 2 nicht verglichen
</translation>
    </message>
    <message>
        <source>Examples:
</source>
        <translation>Beispiele:
</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos; for more information.
</source>
        <translation>&apos;%1&apos; gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Verbs:</source>
        <translation>Verben:</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Einstellungen:</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>the output could not be written</source>
        <translation>die Ausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>master volume; above +0.0 dB sets +0.0 dB</source>
        <translation>Gesamtlautstärke; über +0.0 dB wird +0.0 dB gesetzt</translation>
    </message>
    <message>
        <source>master volume mute</source>
        <translation>Stummschaltung Gesamtlautstärke</translation>
    </message>
    <message>
        <source>Input 1/2 level; above +6.0 dB sets +6.0 dB</source>
        <translation>Pegel Eingang 1/2; über +6.0 dB wird +6.0 dB gesetzt</translation>
    </message>
    <message>
        <source>Analog level</source>
        <translation>Pegel Analogeingang</translation>
    </message>
    <message>
        <source>Digital level</source>
        <translation>Pegel Digitaleingang</translation>
    </message>
    <message>
        <source>Dante level (with the network option)</source>
        <translation>Pegel Dante-Eingang (mit der Netzwerkoption)</translation>
    </message>
    <message>
        <source>USB level (on the model with the USB input)</source>
        <translation>Pegel USB-Eingang (beim Modell mit USB-Eingang)</translation>
    </message>
    <message>
        <source>Input 1/2 mute</source>
        <translation>Stummschaltung Eingang 1/2</translation>
    </message>
    <message>
        <source>Analog mute</source>
        <translation>Stummschaltung Analogeingang</translation>
    </message>
    <message>
        <source>Digital mute</source>
        <translation>Stummschaltung Digitaleingang</translation>
    </message>
    <message>
        <source>Dante mute (with the network option)</source>
        <translation>Stummschaltung Dante-Eingang (mit der Netzwerkoption)</translation>
    </message>
    <message>
        <source>USB mute (on the model with the USB input)</source>
        <translation>Stummschaltung USB-Eingang (beim Modell mit USB-Eingang)</translation>
    </message>
    <message>
        <source>speaker EQ band N type; a shelf sets Q 0.7</source>
        <translation>Typ von Band N des Lautsprecher-EQ; ein Shelf-Typ setzt Q 0.7</translation>
    </message>
    <message>
        <source>speaker EQ band N frequency, 20 to 20000 Hz</source>
        <translation>Frequenz von Band N des Lautsprecher-EQ, 20 bis 20000 Hz</translation>
    </message>
    <message>
        <source>speaker EQ band N Q, 0.1 to 10.0 (not on shelves)</source>
        <translation>Q von Band N des Lautsprecher-EQ, 0.1 bis 10.0 (nicht bei Shelf-Bändern)</translation>
    </message>
    <message>
        <source>speaker EQ band N boost/cut, -12.0 to +12.0 dB</source>
        <translation>Anhebung/Absenkung von Band N des Lautsprecher-EQ, -12.0 bis +12.0 dB</translation>
    </message>
    <message>
        <source>audio delay, 0.00 to 42.50 ms</source>
        <translation>Audioverzögerung, 0.00 bis 42.50 ms</translation>
    </message>
    <message>
        <source>speaker configuration</source>
        <translation>Lautsprecherkonfiguration</translation>
    </message>
    <message>
        <source>subwoofer level, -12.0 to +12.0 dB (in 2.1 only)</source>
        <translation>Subwoofer-Pegel, -12.0 bis +12.0 dB (nur in 2.1)</translation>
    </message>
    <message>
        <source>microphone gain: +8, +11, +14, +17, +20 or +23 dB</source>
        <translation>Mikrofon-Vorverstärkung: +8, +11, +14, +17, +20 oder +23 dB</translation>
    </message>
    <message>
        <source>microphone mute</source>
        <translation>Stummschaltung Mikrofon</translation>
    </message>
    <message>
        <source>microphone high-pass: off, or minimum HPF to 20000 Hz</source>
        <translation>Mikrofon-HPF: off oder Mindest-HPF bis 20000 Hz</translation>
    </message>
    <message>
        <source>microphone EQ band N type, as for eq N type</source>
        <translation>Typ von Band N des Mikrofon-EQ, wie bei eq N type</translation>
    </message>
    <message>
        <source>microphone EQ band N frequency</source>
        <translation>Frequenz von Band N des Mikrofon-EQ</translation>
    </message>
    <message>
        <source>microphone EQ band N Q</source>
        <translation>Q von Band N des Mikrofon-EQ</translation>
    </message>
    <message>
        <source>microphone EQ band N boost/cut</source>
        <translation>Anhebung/Absenkung von Band N des Mikrofon-EQ</translation>
    </message>
    <message>
        <source>%1 needs ID and LENGTH</source>
        <translation>%1 braucht ID und LENGTH</translation>
    </message>
    <message>
        <source>bad report id %1</source>
        <translation>ungültige Report-ID %1</translation>
    </message>
    <message>
        <source>bad length %1</source>
        <translation>ungültige Länge %1</translation>
    </message>
    <message>
        <source>%1 needs ID and HEXBYTES</source>
        <translation>%1 braucht ID und HEXBYTES</translation>
    </message>
    <message>
        <source>bad payload %1</source>
        <translation>ungültige Nutzdaten %1</translation>
    </message>
    <message>
        <source>%1 needs %2 to reset the amplifier to factory default settings</source>
        <translation>%1 braucht %2, um den Verstärker auf Werkseinstellungen zurückzusetzen</translation>
    </message>
    <message>
        <source>this amplifier has no USB input</source>
        <translation>dieser Verstärker hat keinen USB-Eingang</translation>
    </message>
    <message>
        <source>the Dante input needs the network option, which is not installed</source>
        <translation>der Dante-Eingang braucht die Netzwerkoption, die nicht installiert ist</translation>
    </message>
    <message>
        <source>a shelf band&apos;s Q is fixed</source>
        <translation>der Q-Wert eines Shelf-Bands ist fest</translation>
    </message>
    <message>
        <source>the speaker configuration is Stereo; set %1 first</source>
        <translation>die Lautsprecherkonfiguration ist Stereo; zuerst %1 setzen</translation>
    </message>
    <message>
        <source>%1 is outside %2 (the minimum is %3 Hz)</source>
        <translation>%1 liegt außerhalb von %2 (das Minimum ist %3 Hz)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither on nor off</source>
        <translation>&apos;%1&apos; ist weder on noch off</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of %2</source>
        <translation>&apos;%1&apos; ist nicht eines von %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a value of the form %2</source>
        <translation>&apos;%1&apos; ist kein Wert der Form %2</translation>
    </message>
    <message>
        <source>%1 is outside %2</source>
        <translation>%1 liegt außerhalb von %2</translation>
    </message>
    <message>
        <source>unknown setting %1</source>
        <translation>unbekannte Einstellung %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 needs a SETTING and its VALUE, or ID and HEXBYTES</source>
        <translation>%1 braucht eine SETTING und ihren VALUE oder ID und HEXBYTES</translation>
    </message>
    <message>
        <source>%1: the network option is not installed</source>
        <translation>%1: die Netzwerkoption ist nicht installiert</translation>
    </message>
    <message>
        <source>one line per amplifier: path, vendor:product, model, serial number</source>
        <translation>eine Zeile je Verstärker: Pfad, Hersteller:Produkt, Modell, Seriennummer</translation>
    </message>
    <message>
        <source>read every setting as the window does and print it</source>
        <translation>jede Einstellung lesen, wie das Fenster es tut, und ausgeben</translation>
    </message>
    <message>
        <source>read feature report ID and print LENGTH payload bytes in hex</source>
        <translation>Feature-Report ID lesen und LENGTH Nutzdatenbytes hexadezimal ausgeben</translation>
    </message>
    <message>
        <source>change a setting as the window does (see Settings)</source>
        <translation>eine Einstellung ändern, wie das Fenster es tut (siehe Einstellungen)</translation>
    </message>
    <message>
        <source>write feature report ID with the payload HEXBYTES (e.g. 0c00)</source>
        <translation>Feature-Report ID mit den Nutzdaten HEXBYTES schreiben (z. B. 0c00)</translation>
    </message>
    <message>
        <source>save the amplifier&apos;s configuration to FILE</source>
        <translation>die Konfiguration des Verstärkers in FILE speichern</translation>
    </message>
    <message>
        <source>load the configuration file FILE into the amplifier</source>
        <translation>die Konfigurationsdatei FILE in den Verstärker laden</translation>
    </message>
    <message>
        <source>reset the amplifier to factory default settings</source>
        <translation>den Verstärker auf Werkseinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>decode the configuration file FILE, one line per record</source>
        <translation>die Konfigurationsdatei FILE dekodieren, eine Zeile je Datensatz</translation>
    </message>
    <message>
        <source>compare two configuration files setting by setting</source>
        <translation>zwei Konfigurationsdateien Einstellung für Einstellung vergleichen</translation>
    </message>
    <message>
        <source>compare FILE with the amplifier&apos;s configuration, read as a save reads it</source>
        <translation>FILE mit der Konfiguration des Verstärkers vergleichen, gelesen wie beim Speichern</translation>
    </message>
    <message>
        <source>print the equaliser&apos;s response curve, as the window&apos;s EQ Response view draws it</source>
        <translation>den Frequenzgang des EQ ausgeben, wie ihn die Ansicht EQ-Frequenzgang des Fensters zeichnet</translation>
    </message>
    <message>
        <source>print device arrivals and removals until interrupted</source>
        <translation>Anschließen und Entfernen von Geräten ausgeben, bis zur Unterbrechung</translation>
    </message>
    <message>
        <source>%1 needs a PATH</source>
        <translation>%1 braucht einen PATH</translation>
    </message>
    <message>
        <source>%1 needs usb or no-usb</source>
        <translation>%1 braucht usb oder no-usb</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be used together</source>
        <translation>%1 und %2 lassen sich nicht zusammen verwenden</translation>
    </message>
    <message>
        <source>%1 is for %2</source>
        <translation>%1 gilt nur mit %2</translation>
    </message>
    <message>
        <source>%1 takes usb or no-usb, not %2</source>
        <translation>%1 nimmt usb oder no-usb an, nicht %2</translation>
    </message>
    <message>
        <source>%1 cannot be used with %2</source>
        <translation>%1 lässt sich nicht mit %2 verwenden</translation>
    </message>
    <message>
        <source>no verb given</source>
        <translation>kein Verb angegeben</translation>
    </message>
    <message>
        <source>unknown verb %1</source>
        <translation>unbekanntes Verb %1</translation>
    </message>
    <message>
        <source>Configuration was successfully saved.</source>
        <translation>Die Konfiguration wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Configuration was successfully loaded.</source>
        <translation>Die Konfiguration wurde erfolgreich geladen.</translation>
    </message>
    <message>
        <source>no amplifier has the serial number %1</source>
        <translation>kein Verstärker hat die Seriennummer %1</translation>
    </message>
    <message>
        <source>%1 is no configuration file a load would take: %2</source>
        <translation>%1 ist keine Konfigurationsdatei, die Laden annehmen würde: %2</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 weicht ab</translation>
    </message>
    <message>
        <source>%1 failed (exit %2)</source>
        <translation>%1 fehlgeschlagen (Exit-Status %2)</translation>
    </message>
    <message>
        <source>%1 on %2 of %3 amplifier: %4</source>
        <translation>%1 auf %2 von %3 Verstärker: %4</translation>
    </message>
    <message>
        <source>%1 on %2 of %3 amplifiers: %4</source>
        <translation>%1 auf %2 von %3 Verstärkern: %4</translation>
    </message>
    <message>
        <source>%1 holds a configuration of the model with the USB input; this amplifier is the model without the USB input, so nothing was sent</source>
        <translation>%1 enthält eine Konfiguration des Modells mit USB-Eingang; dieser Verstärker ist das Modell ohne USB-Eingang, daher wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the model name the amplifier reports, up to 12 characters</source>
        <translation>der Modellname, den der Verstärker meldet, bis zu 12 Zeichen</translation>
    </message>
    <message>
        <source>factory EQ band N type (left/right), as for eq N type</source>
        <translation>Typ von Werks-EQ-Band N (links/rechts), wie bei eq N type</translation>
    </message>
    <message>
        <source>factory EQ band N frequency</source>
        <translation>Frequenz von Werks-EQ-Band N</translation>
    </message>
    <message>
        <source>factory EQ band N Q</source>
        <translation>Q von Werks-EQ-Band N</translation>
    </message>
    <message>
        <source>factory EQ band N boost/cut</source>
        <translation>Anhebung/Absenkung von Werks-EQ-Band N</translation>
    </message>
    <message>
        <source>crossover filter type</source>
        <translation>Filtertyp der Frequenzweiche</translation>
    </message>
    <message>
        <source>crossover high-pass in stereo, 20 to 20000 Hz</source>
        <translation>Hochpass der Weiche in Stereo, 20 bis 20000 Hz</translation>
    </message>
    <message>
        <source>crossover left/right high-pass</source>
        <translation>Hochpass der Weiche für links/rechts</translation>
    </message>
    <message>
        <source>crossover subwoofer low-pass</source>
        <translation>Tiefpass der Weiche für den Subwoofer</translation>
    </message>
    <message>
        <source>crossover high-pass in 2.1</source>
        <translation>Hochpass der Weiche in 2.1</translation>
    </message>
    <message>
        <source>invert the subwoofer&apos;s phase</source>
        <translation>Phase des Subwoofers umkehren</translation>
    </message>
    <message>
        <source>factory mute of left/right</source>
        <translation>Werks-Stummschaltung links/rechts</translation>
    </message>
    <message>
        <source>factory mute of the subwoofer</source>
        <translation>Werks-Stummschaltung des Subwoofers</translation>
    </message>
    <message>
        <source>left/right limiter, -INF to +0.0 dB</source>
        <translation>Limiter links/rechts, -INF bis +0.0 dB</translation>
    </message>
    <message>
        <source>subwoofer limiter</source>
        <translation>Limiter des Subwoofers</translation>
    </message>
    <message>
        <source>lowest microphone high-pass the amplifier allows</source>
        <translation>niedrigster Mikrofon-Hochpass, den der Verstärker zulässt</translation>
    </message>
    <message>
        <source>telnet port (with the network option)</source>
        <translation>Telnet-Port (mit der Netzwerkoption)</translation>
    </message>
    <message>
        <source>use the static address instead of DHCP</source>
        <translation>die statische Adresse statt DHCP verwenden</translation>
    </message>
    <message>
        <source>static IPv4 address, e.g. 192.168.1.20</source>
        <translation>statische IPv4-Adresse, z. B. 192.168.1.20</translation>
    </message>
    <message>
        <source>static subnet mask, e.g. 255.255.255.0</source>
        <translation>statische Subnetzmaske, z. B. 255.255.255.0</translation>
    </message>
    <message>
        <source>static gateway address</source>
        <translation>statische Gateway-Adresse</translation>
    </message>
    <message>
        <source>the network option is not installed</source>
        <translation>die Netzwerkoption ist nicht installiert</translation>
    </message>
    <message>
        <source>%1 is no subnet mask (ones, then zeros)</source>
        <translation>%1 ist keine Subnetzmaske (Einsen, dann Nullen)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a text of at most %2 Latin-1 characters</source>
        <translation>&apos;%1&apos; ist kein Text aus höchstens %2 Latin-1-Zeichen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an IPv4 address like 192.168.1.20</source>
        <translation>&apos;%1&apos; ist keine IPv4-Adresse wie 192.168.1.20</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number from %2 to %3</source>
        <translation>&apos;%1&apos; ist keine Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>%1 is what the amplifier reports, not a setting</source>
        <translation>%1 meldet der Verstärker; es ist keine Einstellung</translation>
    </message>
</context>
</TS>
