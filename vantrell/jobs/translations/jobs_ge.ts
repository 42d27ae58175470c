<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialogCheckToolChange</name>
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
        <translation>Werkzeug noch eingespannt</translation>
    </message>
    <message>
        <source>Tool changer</source>
        <translation>Werkzeugwechsler</translation>
    </message>
</context>
<context>
    <name>DialogInterpreter</name>
    <message>
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
</context>
<context>
    <name>GPManualToolChange</name>
    <message>
        <source>Manueller Werkzeugwechsel</source>
        <translation>Manueller Werkzeugwechsel</translation>
    </message>
    <message>
        <source>&lt;p&gt;Spannen sie das Fräswerkzeug T0 ein&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter wenn sie das Tool gewechselt haben.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Spannen Sie das Fräswerkzeug T0 ein.&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter, wenn Sie das Werkzeug gewechselt haben.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>GRBL::Message::GrblBrowserMessage</name>
    <message>
        <source>%1 (not sent: no value from %2)</source>
        <translation>%1 (nicht gesendet: %2 ergab keinen Wert)</translation>
    </message>
    <message>
        <source>%1 (not sent: it holds a character the controller cannot read)</source>
        <translation>%1 (nicht gesendet: enthält ein Zeichen, das die Steuerung nicht lesen kann)</translation>
    </message>
    <message>
        <source>%1 (not sent: %2 is a word this machine does not take)</source>
        <translation>%1 (nicht gesendet: %2 ist ein Wort, das diese Maschine nicht annimmt)</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>GcodeBrowser</name>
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
        <translation>gesendet</translation>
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
    <name>JobStartCheck</name>
    <message>
        <source>%1 changes the tool (M6), which the controller refuses while tool change is switched off:
%2
Switch on &quot;Activate Toolchange&quot; in the settings (tab Gcode) to run this program.</source>
        <translation>%1 wechselt das Werkzeug (M6), was die Steuerung bei ausgeschaltetem Werkzeugwechsel ablehnt:
%2
Schalten Sie „Werkzeugwechsel aktivieren“ in den Einstellungen (Reiter G-Code) ein, um dieses Programm auszuführen.</translation>
    </message>
    <message>
        <source>%1 asks for tool T%2, which the tool library does not hold:
%3</source>
        <translation>%1 verlangt das Werkzeug T%2, das die Werkzeugbibliothek nicht enthält:
%3</translation>
    </message>
    <message>
        <source>Add tool %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>Fügen Sie das Werkzeug %1 in den Einstellungen hinzu (Reiter G-Code, „Werkzeug hinzufügen“), um dieses Programm auszuführen.</translation>
    </message>
    <message>
        <source>Add tools %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>Fügen Sie die Werkzeuge %1 in den Einstellungen hinzu (Reiter G-Code, „Werkzeug hinzufügen“), um dieses Programm auszuführen.</translation>
    </message>
    <message>
        <source>Line %1 of the pre G-code</source>
        <translation>Zeile %1 des Vor-G-Codes</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>Line %1 of the post G-code</source>
        <translation>Zeile %1 des Nach-G-Codes</translation>
    </message>
</context>
<context>
    <name>JogState</name>
    <message>
        <source>Jog target exceeds machine travel</source>
        <translation>Das Ziel der Verfahrbewegung liegt außerhalb des Verfahrwegs der Maschine</translation>
    </message>
    <message>
        <source>Jogging is possible only while the machine is idle</source>
        <translation>Verfahren ist nur möglich, während die Maschine stillsteht</translation>
    </message>
</context>
<context>
    <name>Jogger</name>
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
        <source>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</source>
        <translation>Starten Sie das Fräsen, sobald der Fräser die Oberfläche Ihres Teils berührt. Nach „Bestätigen und Fräsen starten“ beginnt die Fräsmaschine automatisch mit dem Fräsen.</translation>
    </message>
    <message>
        <source>Confirm and Start the milling process</source>
        <translation>Bestätigen und Fräsen starten</translation>
    </message>
    <message>
        <source>Touch Off</source>
        <translation>Antasten</translation>
    </message>
    <message>
        <source>The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>Das Werkzeug wurde angehoben und seitdem nicht wieder abgesenkt: Es wurde nichts gestartet. Senken Sie den Fräser mit dem Verfahrregler auf die Oberfläche des Werkstücks ab (oder geben Sie ein tieferes Z ein) und bestätigen Sie dann. Werkstück-Z 0 wird dort gesetzt, wo das Werkzeug steht.</translation>
    </message>
    <message>
        <source>The workpiece position X %1, Y %2 lies outside the range the job can take (X %3 to %4, Y %5 to %6). Enter a position within it; the job was not started.</source>
        <translation>Die Werkstückposition X %1, Y %2 liegt außerhalb des Bereichs, den der Auftrag einnehmen kann (X %3 bis %4, Y %5 bis %6). Geben Sie eine Position darin ein; der Auftrag wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, and the tool did not move. Press Enter in the field to move there.</source>
        <translation>%1 wurde eingegeben, aber nicht mit Enter bestätigt: Es wurde nicht gesendet, und das Werkzeug hat sich nicht bewegt. Drücken Sie Enter im Feld, um dorthin zu fahren.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. Press Enter in the field to move there, or confirm again to set work Z 0 where the tool stands.</source>
        <translation>%1 wurde eingegeben, aber nicht mit Enter bestätigt: Es wurde nicht gesendet, das Werkzeug hat sich nicht bewegt und es wurde nichts gestartet. Drücken Sie Enter im Feld, um dorthin zu fahren, oder bestätigen Sie erneut, um Werkstück-Z 0 dort zu setzen, wo das Werkzeug steht.</translation>
    </message>
    <message>
        <source>The tool is still moving: nothing was started. Confirm once it stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>Das Werkzeug bewegt sich noch: Es wurde nichts gestartet. Bestätigen Sie, sobald es auf der Oberfläche des Werkstücks steht; Werkstück-Z 0 wird dort gesetzt, wo es steht.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. The tool was raised and has not been lowered since: press Enter in the field to move there, or lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>%1 wurde eingegeben, aber nicht mit Enter bestätigt: Es wurde nicht gesendet, das Werkzeug hat sich nicht bewegt und es wurde nichts gestartet. Das Werkzeug wurde angehoben und seitdem nicht wieder abgesenkt: Drücken Sie Enter im Feld, um dorthin zu fahren, oder senken Sie den Fräser mit dem Verfahrregler auf die Oberfläche des Werkstücks ab (oder geben Sie ein tieferes Z ein) und bestätigen Sie dann. Werkstück-Z 0 wird dort gesetzt, wo das Werkzeug steht.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent and nothing was started. The tool is still moving: press Enter in the field to move there, or confirm once the tool stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>%1 wurde eingegeben, aber nicht mit Enter bestätigt: Es wurde nicht gesendet und es wurde nichts gestartet. Das Werkzeug bewegt sich noch: Drücken Sie Enter im Feld, um dorthin zu fahren, oder bestätigen Sie, sobald das Werkzeug auf der Oberfläche des Werkstücks steht; Werkstück-Z 0 wird dort gesetzt, wo es steht.</translation>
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
        <translation>Werkzeug</translation>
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
    <name>ModelGcode</name>
    <message>
        <source>Tool T</source>
        <translation>Werkzeug T</translation>
    </message>
    <message>
        <source> is not available in the tool change settings!</source>
        <translation> ist in den Werkzeugwechsel-Einstellungen nicht vorhanden!</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>G-Code</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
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
        <source>Activate Toolchange</source>
        <translation>Werkzeugwechsel aktivieren</translation>
    </message>
    <message>
        <source>Manual tool change position</source>
        <translation>Position für manuellen Werkzeugwechsel</translation>
    </message>
    <message>
        <source>Tool length probing position</source>
        <translation>Position der Werkzeuglängenmessung</translation>
    </message>
    <message>
        <source>Händisch</source>
        <translation>Händisch</translation>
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
</TS>
