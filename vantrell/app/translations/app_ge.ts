<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogSetShortcut</name>
    <message>
        <source>Gewünschte Taste drücken</source>
        <translation>Gewünschte Taste drücken</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>FormUserButtonEditUi</name>
    <message>
        <source>Anzeigen</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>G-Code</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Shortcut:</source>
        <translation>Tastenkürzel:</translation>
    </message>
</context>
<context>
    <name>FormUserButtonUi</name>
    <message>
        <source>Button Hinzufügen</source>
        <translation>Schaltfläche hinzufügen</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>Ziehen Sie den Assistenten mit der linken Maustaste.</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>ALARM</translation>
    </message>
    <message>
        <source>Vantrell</source>
        <translation>Vantrell</translation>
    </message>
    <message>
        <source>%1 – Vantrell</source>
        <translation>%1 – Vantrell</translation>
    </message>
    <message>
        <source>G-code</source>
        <translation>G-Code</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>Platine</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Store</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>START</translation>
    </message>
    <message>
        <source>GCODE</source>
        <translation>G-CODE</translation>
    </message>
    <message>
        <source>PCB</source>
        <translation>PLATINE</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>EINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Start or pause your mill job.</source>
        <translation>Fräsauftrag starten oder anhalten.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</source>
        <translation>Not-Halt – ein Software-Not-Halt, der Ihre Fräsmaschine anhält. Nach einer Referenzfahrt können Sie weitermachen.</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>Buy milling tools, materials and accessories for your Tevu Vantrell KIT.</source>
        <translation>Kaufen Sie Fräswerkzeuge, Materialien und Zubehör für Ihr Tevu-Vantrell-KIT.</translation>
    </message>
    <message>
        <source>Discover our Shop</source>
        <translation>Unseren Shop entdecken</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Anleitungen</translation>
    </message>
    <message>
        <source>View the tutorials on our download page and learn more about milling parts on your Tevu Vantrell KIT.</source>
        <translation>Sehen Sie sich die Anleitungen auf unserer Download-Seite an und erfahren Sie mehr über das Fräsen von Teilen mit Ihrem Tevu-Vantrell-KIT.</translation>
    </message>
    <message>
        <source>View our Tutorials</source>
        <translation>Unsere Anleitungen ansehen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Release Notes&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Versionshinweise&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;We improved the following parts in the newest release:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Improved GCODE Module&lt;/p&gt;&lt;p&gt;Added Tool Change Capability&lt;/p&gt;&lt;p&gt;Improved Usability&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;In der neuesten Version haben wir Folgendes verbessert:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Verbessertes G-Code-Modul&lt;/p&gt;&lt;p&gt;Werkzeugwechsel hinzugefügt&lt;/p&gt;&lt;p&gt;Verbesserte Bedienbarkeit&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>The door of your Vantrell is open.

Please close the door before continuing. </source>
        <translation>Die Tür Ihrer Vantrell ist offen.

Bitte schließen Sie die Tür, bevor Sie fortfahren. </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Change the language to english.</source>
        <translation>Sprache auf Englisch umstellen.</translation>
    </message>
    <message>
        <source>Change the language to german.</source>
        <translation>Sprache auf Deutsch umstellen.</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>To the Tevu Vantrell Software</source>
        <translation>zur Tevu-Vantrell-Software</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>ENTSPERREN</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click here to unlock your milling machine and start milling. &lt;/p&gt;&lt;p&gt;Your Vantrell remembers the home position as long as it is connected to the PC.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Klicken Sie hier, um Ihre Fräsmaschine zu entsperren und mit dem Fräsen zu beginnen. &lt;/p&gt;&lt;p&gt;Ihre Vantrell merkt sich die Referenzposition, solange sie mit dem PC verbunden ist.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use this button to calibrate your milling machine. The button starts a calibration sequence. Please make sure that all axes are free to move.</source>
        <translation>Mit dieser Schaltfläche kalibrieren Sie Ihre Fräsmaschine. Sie startet einen Kalibrierablauf. Bitte stellen Sie sicher, dass sich alle Achsen frei bewegen können.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Calibrate manually</source>
        <translation>Manuell kalibrieren</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can manually calibrate your milling machine our test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wahlweise können Sie Ihre Fräsmaschine manuell kalibrieren oder unsere Software testen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use test to preview our Vantrell Software or to change settings on your milling machine. You can view all features without having the milling machine. However machine specific buttons might not work without the milling machine connected.</source>
        <translation>Mit TEST sehen Sie sich die Vantrell-Software an oder ändern Einstellungen Ihrer Fräsmaschine. Alle Funktionen lassen sich ohne Fräsmaschine ansehen; maschinenspezifische Schaltflächen funktionieren aber ohne angeschlossene Maschine unter Umständen nicht.</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>unlock in progress</source>
        <translation>Entsperren läuft</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sorry, I couldn&apos;t find your Vantrell

Please plugin or replug the USB cable</source>
        <translation>Ihre Vantrell wurde leider nicht gefunden.

Bitte stecken Sie das USB-Kabel ein oder stecken Sie es neu ein.</translation>
    </message>
    <message>
        <source>The job was stopped and the controller was reset. Unlock to continue.</source>
        <translation>Der Auftrag wurde gestoppt und die Steuerung zurückgesetzt. Zum Fortfahren „Entsperren“ wählen.</translation>
    </message>
    <message>
        <source>The job was stopped, but the controller did not confirm that it stopped. Unlock to continue.</source>
        <translation>Der Auftrag wurde gestoppt, aber die Steuerung hat den Halt nicht bestätigt. Zum Fortfahren „Entsperren“ wählen.</translation>
    </message>
    <message>
        <source>The homing was stopped and the controller was reset. Unlock to continue.</source>
        <translation>Die Referenzfahrt wurde gestoppt und die Steuerung zurückgesetzt. Zum Fortfahren „Entsperren“ wählen.</translation>
    </message>
    <message>
        <source>Nothing was running: the controller was reset. Unlock to continue.</source>
        <translation>Es lief nichts: Die Steuerung wurde zurückgesetzt. Zum Fortfahren „Entsperren“ wählen.</translation>
    </message>
</context>
<context>
    <name>Mode_Base</name>
    <message>
        <source>Door open.</source>
        <translation>Tür offen.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>Mode_Gcode</name>
    <message>
        <source>WORK</source>
        <translation>WERKSTÜCK</translation>
    </message>
    <message>
        <source>MACHINE</source>
        <translation>MASCHINE</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rücksetzen</translation>
    </message>
    <message>
        <source>Reset the work coordinates. This button sends a G92.1 command and resets your work coordinates.</source>
        <translation>Werkstückkoordinaten zurücksetzen. Diese Schaltfläche sendet einen G92.1-Befehl und setzt Ihre Werkstückkoordinaten zurück.</translation>
    </message>
    <message>
        <source>Set X</source>
        <translation>X setzen</translation>
    </message>
    <message>
        <source>Set the X coordinate in work coordinates. This button sends a G92 command with your specified X coordinate.</source>
        <translation>X-Koordinate in Werkstückkoordinaten setzen. Diese Schaltfläche sendet einen G92-Befehl mit Ihrer X-Koordinate.</translation>
    </message>
    <message>
        <source>Set Y</source>
        <translation>Y setzen</translation>
    </message>
    <message>
        <source>Set the Y coordinate in work coordinates. This button sends a G92 command with your specified Y coordinate.</source>
        <translation>Y-Koordinate in Werkstückkoordinaten setzen. Diese Schaltfläche sendet einen G92-Befehl mit Ihrer Y-Koordinate.</translation>
    </message>
    <message>
        <source>Set Z</source>
        <translation>Z setzen</translation>
    </message>
    <message>
        <source>Set the Z coordinate in work coordinates. This button sends a G92 command with your specified Z coordinate.</source>
        <translation>Z-Koordinate in Werkstückkoordinaten setzen. Diese Schaltfläche sendet einen G92-Befehl mit Ihrer Z-Koordinate.</translation>
    </message>
    <message>
        <source>Move &gt;</source>
        <translation>Verfahren &gt;</translation>
    </message>
    <message>
        <source>Move your Vantrell with manual controls</source>
        <translation>Vantrell von Hand verfahren</translation>
    </message>
    <message>
        <source>&lt; Return</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Return to the GCODE input fields.</source>
        <translation>Zurück zu den G-Code-Eingabefeldern.</translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>Makros</translation>
    </message>
    <message>
        <source>Start macros saved in the settings tab.</source>
        <translation>In den Einstellungen gespeicherte Makros starten.</translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation>Spindel</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Switch on your spindle</source>
        <translation>Spindel einschalten</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Switch off your spindle</source>
        <translation>Spindel ausschalten</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Vorschub</translation>
    </message>
    <message>
        <source>Override your feedrate. Slow down by 10% per step.</source>
        <translation>Vorschub übersteuern: pro Schritt 10 % langsamer.</translation>
    </message>
    <message>
        <source>Reset your feedrate to 100%</source>
        <translation>Vorschub auf 100 % zurücksetzen</translation>
    </message>
    <message>
        <source>Override your feedrate. Add 10% per step.</source>
        <translation>Vorschub übersteuern: pro Schritt 10 % schneller.</translation>
    </message>
    <message>
        <source>Open GCODE</source>
        <translation>G-Code öffnen</translation>
    </message>
    <message>
        <source>Input custom GCODE. Check our tutorial for compatibility.</source>
        <translation>Eigenen G-Code eingeben. Zur Kompatibilität siehe unsere Anleitung.</translation>
    </message>
    <message>
        <source>Input GCODE commands manually. Confirm by pressing Enter on your keyboard.</source>
        <translation>G-Code-Befehle von Hand eingeben. Mit der Eingabetaste bestätigen.</translation>
    </message>
    <message>
        <source>Input GCODE Commands</source>
        <translation>G-Code-Befehle eingeben</translation>
    </message>
    <message>
        <source>Log of your manual commands.</source>
        <translation>Protokoll Ihrer manuellen Befehle.</translation>
    </message>
    <message>
        <source>Move the Vantrell into the direction by pressing the buttons.</source>
        <translation>Vantrell mit den Schaltflächen in die jeweilige Richtung verfahren.</translation>
    </message>
    <message>
        <source>Jog Keyboard Feed</source>
        <translation>Vorschub Tastatur-Verfahren</translation>
    </message>
    <message>
        <source>You can control your Vantrell with your numeric keypad. The feed rate is adjusted with the + and - buttons on your numeric keypad.</source>
        <translation>Sie können Ihre Vantrell mit dem Ziffernblock steuern. Der Vorschub wird mit den Tasten + und - des Ziffernblocks eingestellt.</translation>
    </message>
    <message>
        <source>Move your Vantrell in X and Y direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>Verfahren Sie Ihre Vantrell mit dem Joypad in X- und Y-Richtung. Geschwindigkeit und Richtung ergeben sich aus dem Abstand zur Mitte.</translation>
    </message>
    <message>
        <source>Move your Vantrell in Z direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation>Verfahren Sie Ihre Vantrell mit dem Joypad in Z-Richtung. Geschwindigkeit und Richtung ergeben sich aus dem Abstand zur Mitte.</translation>
    </message>
    <message>
        <source>Door open.</source>
        <translation>Tür offen.</translation>
    </message>
    <message>
        <source>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the input GCODE Button.

Pleas note the Vantrell milling machine supports GRBL commands. You can read more about the supporte GCODE commands in the GRBL Wiki. </source>
        <translation>Bitte wählen Sie vor dem Start eine G-Code-Datei (.gcode, .ngc, .txt).
G-Code-Dateien laden Sie mit der Schaltfläche „G-Code öffnen“.

Bitte beachten Sie: Die Vantrell-Fräsmaschine versteht GRBL-Befehle. Mehr über die unterstützten G-Code-Befehle lesen Sie im GRBL-Wiki. </translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Fräsen</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>Fräsvorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)</source>
        <translation>G-Code-Dateien (*.gcode *.ngc *.txt *.nc);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>Set X Coordinate</source>
        <translation>X-Koordinate setzen</translation>
    </message>
    <message>
        <source>Enter X Coordinate relative to workpiece:</source>
        <translation>X-Koordinate bezogen auf das Werkstück eingeben:</translation>
    </message>
    <message>
        <source>Set Y Coordinate</source>
        <translation>Y-Koordinate setzen</translation>
    </message>
    <message>
        <source>Enter Y Coordinate relative to workpiece:</source>
        <translation>Y-Koordinate bezogen auf das Werkstück eingeben:</translation>
    </message>
    <message>
        <source>Set Z Coordinate</source>
        <translation>Z-Koordinate setzen</translation>
    </message>
    <message>
        <source>Enter Z Coordinate relative to workpiece:</source>
        <translation>Z-Koordinate bezogen auf das Werkstück eingeben:</translation>
    </message>
    <message>
        <source>Set Spindle Speed</source>
        <translation>Spindeldrehzahl setzen</translation>
    </message>
    <message>
        <source>Enter Spindle Speed:</source>
        <translation>Spindeldrehzahl eingeben:</translation>
    </message>
    <message>
        <source>Line %1 is too long: %2 characters to send, at most 70 per line.</source>
        <translation>Zeile %1 ist zu lang: %2 zu sendende Zeichen, höchstens 70 pro Zeile.</translation>
    </message>
    <message>
        <source>This is not a G-code text file</source>
        <translation>Dies ist keine G-Code-Textdatei</translation>
    </message>
    <message>
        <source>Line %1 holds a control character.</source>
        <translation>Zeile %1 enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>The file holds no G-code</source>
        <translation>Die Datei enthält keinen G-Code</translation>
    </message>
    <message>
        <source>The machine is not connected</source>
        <translation>Die Maschine ist nicht verbunden</translation>
    </message>
    <message>
        <source>Not sent while the program runs: %1</source>
        <translation>Nicht gesendet, solange das Programm läuft: %1</translation>
    </message>
    <message>
        <source>000.00</source>
        <translation>000.00</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Not sent, the line is too long: %1 characters to send, at most 70 per line: %2</source>
        <translation>Nicht gesendet, die Zeile ist zu lang: %1 zu sendende Zeichen, höchstens 70 pro Zeile: %2</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>1.9.2</source>
        <translation>1.9.2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update Verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VersionCheckerWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
