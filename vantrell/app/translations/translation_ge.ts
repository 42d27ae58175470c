<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogCheckToolChange</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool-State</source>
        <translation>Werkzeugstatus</translation>
    </message>
    <message>
        <source>Unbekannter Werkzeugwechsler Status. 
 Wälen sie den derzeitigen Status</source>
        <translation>Unbekannter Werkzeugwechsler-Status. 
 Wählen Sie den derzeitigen Status.</translation>
    </message>
    <message>
        <source>Werkzeug in der Kasette</source>
        <translation>Werkzeug in der Kassette</translation>
    </message>
    <message>
        <source>Werkzeug noch eingespannt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogInterpreter</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSetShortcut</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewünschte Taste drücken</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormCustomButtons</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormScriptInput</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormUserButtonEditUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormUserButtonUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button Hinzufügen</source>
        <translation>Schaltfläche hinzufügen</translation>
    </message>
</context>
<context>
    <name>GPManualToolChange</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manueller Werkzeugwechsel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Spannen sie das Fräswerkzeug T0 ein&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter wenn sie das Tool gewechselt haben.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Spannen Sie das Fräswerkzeug T0 ein.&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter, wenn Sie das Werkzeug gewechselt haben.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GRBL::Message::GrblBrowserMessage</name>
    <message>
        <source>%1 (not sent: no value from %2)</source>
        <translation>%1 (nicht gesendet: kein Wert von %2)</translation>
    </message>
</context>
<context>
    <name>GcodeBrowser</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Line</source>
        <translation>Ab Zeile starten</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>Automatisch blättern</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>gesendet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>GcodeProject</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>Ziehen Sie den Assistenten mit der linken Maustaste.</translation>
    </message>
    <message>
        <source>3D Wizard</source>
        <translation>3D-Assistent</translation>
    </message>
</context>
<context>
    <name>Interface</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>EINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start or pause your mill job.</source>
        <translation>Fräsauftrag starten oder anhalten.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</source>
        <translation>Not-Halt – ein Software-Not-Halt, der Ihre Fräsmaschine anhält. Nach einer Referenzfahrt können Sie weitermachen.</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation type="unfinished"></translation>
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
    <name>Jogger</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch Off - at the material surface</source>
        <translation>Antasten – an der Materialoberfläche</translation>
    </message>
    <message>
        <source>Lower the end mill to the surface with the jog slider - the speed of the Z head is adjusted by the distance from the center of the slider. Please note: it may take a second until your head accelerates to the desired velocity.</source>
        <translation>Senken Sie den Fräser mit dem Verfahrregler auf die Oberfläche ab – die Geschwindigkeit des Z-Kopfs richtet sich nach dem Abstand von der Mitte des Reglers. Hinweis: Es kann eine Sekunde dauern, bis der Kopf die gewünschte Geschwindigkeit erreicht.</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;Please postion your workpiece and touch off with the end mill at the part surface. Click confirm to start the milling process. Optionally change  the workpiece position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;Bitte positionieren Sie Ihr Werkstück und tasten Sie mit dem Fräser die Oberfläche des Teils an. Mit „Bestätigen“ starten Sie das Fräsen. Wahlweise können Sie die Werkstückposition ändern.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Workpiece Position</source>
        <translation>Werkstückposition</translation>
    </message>
    <message>
        <source>Enter the X coordinate of your part.</source>
        <translation>Geben Sie die X-Koordinate Ihres Teils ein.</translation>
    </message>
    <message>
        <source>Shows the range of possible coordinate values</source>
        <translation>Zeigt den Bereich möglicher Koordinatenwerte</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Enter the Y coordinate of your part.</source>
        <translation>Geben Sie die Y-Koordinate Ihres Teils ein.</translation>
    </message>
    <message>
        <source>Probing Position</source>
        <translation>Antastposition</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper left corner of your part</source>
        <translation>Vantrell zur oberen linken Ecke Ihres Teils fahren</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper right corner of your part</source>
        <translation>Vantrell zur oberen rechten Ecke Ihres Teils fahren</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Move the Vantrell to the center of your part</source>
        <translation>Vantrell zur Mitte Ihres Teils fahren</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower left corner of your part</source>
        <translation>Vantrell zur unteren linken Ecke Ihres Teils fahren</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower right corner of your part</source>
        <translation>Vantrell zur unteren rechten Ecke Ihres Teils fahren</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</source>
        <translation>Starten Sie das Fräsen, sobald der Fräser die Oberfläche Ihres Teils berührt. Nach „Bestätigen und Fräsen starten“ beginnt die Fräsmaschine automatisch mit dem Fräsen.</translation>
    </message>
    <message>
        <source>Confirm and Start the milling process</source>
        <translation>Bestätigen und Fräsen starten</translation>
    </message>
</context>
<context>
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation>USB/IP-Auswahl</translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vantrell</source>
        <translation type="unfinished"></translation>
    </message>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, I couldn&apos;t find your Vantrell

Please plugin or replug the USB cable</source>
        <translation>Ihre Vantrell wurde leider nicht gefunden.

Bitte stecken Sie das USB-Kabel ein oder stecken Sie es neu ein.</translation>
    </message>
</context>
<context>
    <name>ManualToolChangeState</name>
    <message>
        <source>Zur dd Toolvermessung</source>
        <translation>Zur dd Werkzeugvermessung</translation>
    </message>
    <message>
        <source>Werkzeug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werkzeug TX einglegen</source>
        <translation>Werkzeug TX einlegen</translation>
    </message>
    <message>
        <source>Zur ii Toolvermessung</source>
        <translation>Zur ii Werkzeugvermessung</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mode_Gcode</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WORK</source>
        <translation>WERKSTÜCK</translation>
    </message>
    <message>
        <source>MACHINE</source>
        <translation>MASCHINE</translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>000.00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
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
        <translation type="unfinished"></translation>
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
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override your feedrate. Slow down by 10% per step.</source>
        <translation>Vorschub übersteuern: pro Schritt 10 % langsamer.</translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset your feedrate to 100%</source>
        <translation>Vorschub auf 100 % zurücksetzen</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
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
        <source>This line:</source>
        <translation>Diese Zeile:</translation>
    </message>
    <message>
        <source> is too long max 70 chars per line</source>
        <translation> ist zu lang, höchstens 70 Zeichen pro Zeile</translation>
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
</context>
<context>
    <name>ModelGcode</name>
    <message>
        <source>Tool T</source>
        <translation>Werkzeug T</translation>
    </message>
    <message>
        <source> is not available in the tool change settings!</source>
        <translation> ist in den Werkzeugwechsel-Einstellungen nicht vorhanden!</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetToolOffsetState</name>
    <message>
        <source>The tool height was not measured: no tool length offset is applied.</source>
        <translation>Die Werkzeughöhe wurde nicht gemessen: Es wird kein Werkzeuglängenausgleich angewendet.</translation>
    </message>
</context>
<context>
    <name>SettingsPrePostGcode</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre Gcode:</source>
        <translation>Vor-G-Code:</translation>
    </message>
    <message>
        <source>Pre Gcode will be added at the front of your Gcode file after pressing play.</source>
        <translation>Der Vor-G-Code wird nach dem Start vor Ihre G-Code-Datei gesetzt.</translation>
    </message>
    <message>
        <source>Post Gcode:</source>
        <translation>Nach-G-Code:</translation>
    </message>
    <message>
        <source>Post Gcode will be added at the end of your Gcode file.</source>
        <translation>Der Nach-G-Code wird an das Ende Ihrer G-Code-Datei gesetzt.</translation>
    </message>
</context>
<context>
    <name>SettingsTool</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool:</source>
        <translation>Werkzeug:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Tool Gcode</source>
        <translation>Werkzeug-G-Code</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Gcode get Tool:</source>
        <translation>G-Code Werkzeug holen:</translation>
    </message>
    <message>
        <source>Gcode used to get the Tool</source>
        <translation>G-Code, mit dem das Werkzeug geholt wird</translation>
    </message>
    <message>
        <source>Gcode store Tool:</source>
        <translation>G-Code Werkzeug ablegen:</translation>
    </message>
    <message>
        <source>Gcode used to store the tool</source>
        <translation>G-Code, mit dem das Werkzeug abgelegt wird</translation>
    </message>
    <message>
        <source>tool vorhanden</source>
        <translation>Werkzeug vorhanden</translation>
    </message>
</context>
<context>
    <name>SettingsToolChange</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate Toolchange</source>
        <translation>Werkzeugwechsel aktivieren</translation>
    </message>
    <message>
        <source>Manual tool change position</source>
        <translation>Position für manuellen Werkzeugwechsel</translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool length probing position</source>
        <translation>Position der Werkzeuglängenmessung</translation>
    </message>
    <message>
        <source>Händisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manual tool change</source>
        <translation>manueller Werkzeugwechsel</translation>
    </message>
    <message>
        <source>automatic toolchange</source>
        <translation>automatischer Werkzeugwechsel</translation>
    </message>
    <message>
        <source>Start Tool:</source>
        <translation>Startwerkzeug:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>activate automatic tool heigth adjustment</source>
        <translation>automatische Werkzeughöhenanpassung aktivieren</translation>
    </message>
    <message>
        <source>Add Tool</source>
        <translation>Werkzeug hinzufügen</translation>
    </message>
    <message>
        <source>heigth measurement</source>
        <translation>Höhenmessung</translation>
    </message>
    <message>
        <source>Change to Tool T</source>
        <translation>Wechsel auf Werkzeug T</translation>
    </message>
    <message>
        <source> 

 Note:
</source>
        <translation> 

 Notiz:
</translation>
    </message>
    <message>
        <source>

Comment:
</source>
        <translation>

Kommentar:
</translation>
    </message>
    <message>
        <source>Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>Werkstücknullpunkt setzen
Danach mit der Höhenmessung fortfahren</translation>
    </message>
    <message>
        <source>Workpiece origin</source>
        <translation>Werkstücknullpunkt</translation>
    </message>
    <message>
        <source>First clamp a tool.
Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>Zuerst ein Werkzeug einspannen.
Werkstücknullpunkt setzen
Danach mit der Höhenmessung fortfahren</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>ToolProbeState</name>
    <message>
        <source>Tool length probing stopped: the probe move of %1 mm would not go down. Check the Z travel ($132) and the Z of the tool length probing position.</source>
        <translation>Werkzeuglängenmessung abgebrochen: Die Messbewegung von %1 mm würde nicht nach unten führen. Prüfen Sie den Z-Verfahrweg ($132) und das Z der Werkzeugmessposition.</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.9.2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update Verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;https://www.vantrell.example/de/downloads-de/&quot;&gt;www.vantrell.example&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionCheckerWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Neues Update verfügbar, Version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;https://www.vantrell.example/de/downloads-de/&quot;&gt;www.vantrell.example&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
