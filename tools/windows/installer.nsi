; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: everything in the staging folder (the programs, Qt's libraries, its
; Windows platform plugin and German catalogue), a Start menu entry, the configuration files'
; association (opened offline in the window) and an uninstaller that removes what it installed.
; makensis -DVERSION=1.0.0.0 -DSTAGE=<folder> -DOUTFILE=<setup.exe> installer.nsi
; 64-bit: the programs are, and a 32-bit installer would see the 32-bit registry view.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!ifndef VERSION | STAGE | OUTFILE
  !error "VERSION, STAGE and OUTFILE must be defined"
!endif

!define PRODUCT "ZellConfig"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "Velmora"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "GPL-3.0-or-later"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; One association: extension, type name, description.
!macro Associate EXT TYPE DESCRIPTION
  WriteRegStr HKLM "Software\Classes\.${EXT}" "" "${TYPE}"
  WriteRegStr HKLM "Software\Classes\${TYPE}" "" "${DESCRIPTION}"
  WriteRegStr HKLM "Software\Classes\${TYPE}\DefaultIcon" "" "$INSTDIR\zellconfig.exe,0"
  WriteRegStr HKLM "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\zellconfig.exe" "%1"'
!macroend

!macro Dissociate EXT TYPE
  ; Only an association that is still ours is removed.
  ReadRegStr $0 HKLM "Software\Classes\.${EXT}" ""
  StrCmp $0 "${TYPE}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.${EXT}"
  DeleteRegKey HKLM "Software\Classes\${TYPE}"
!macroend

Section "Install"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  IfFileExists "$INSTDIR\zellconfig.exe" 0 no_window
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zellconfig.exe"
    !insertmacro Associate "ampcfg" "ZellConfig.Configuration" "Zell amplifier configuration"
    !insertmacro Associate "amfcfg" "ZellConfig.FactoryConfiguration" "Zell amplifier factory configuration"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  no_window:

  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !insertmacro Dissociate "ampcfg" "ZellConfig.Configuration"
  !insertmacro Dissociate "amfcfg" "ZellConfig.FactoryConfiguration"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
  ; The folder holds what the installer put there and nothing a user saves: the whole of it goes.
  RMDir /r "$INSTDIR"
SectionEnd
