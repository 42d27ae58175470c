<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogCheckToolChange</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool-State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannter Werkzeugwechsler Status. 
 Wälen sie den derzeitigen Status</source>
        <translation>Unknown tool changer state. 
 Choose the present state</translation>
    </message>
    <message>
        <source>Werkzeug in der Kasette</source>
        <translation>Tool in the cassette</translation>
    </message>
    <message>
        <source>Werkzeug noch eingespannt</source>
        <translation>Tool still clamped</translation>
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
        <translation>Continue</translation>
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
    <name>GPManualToolChange</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manueller Werkzeugwechsel</source>
        <translation>Manual tool change</translation>
    </message>
    <message>
        <source>&lt;p&gt;Spannen sie das Fräswerkzeug T0 ein&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Weiter wenn sie das Tool gewechselt haben.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Clamp the milling tool T0&lt;/p&gt;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Continue when you have changed the tool.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>GRBL::Message::GrblBrowserMessage</name>
    <message>
        <source>%1 (not sent: no value from %2)</source>
        <translation>%1 (not sent: no value from %2)</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>%1 (not sent: it holds a character the controller cannot read)</source>
        <translation>%1 (not sent: it holds a character the controller cannot read)</translation>
    </message>
    <message>
        <source>%1 (not sent: %2 is a word this machine does not take)</source>
        <translation>%1 (not sent: %2 is a word this machine does not take)</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gesendet</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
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
    <name>JogState</name>
    <message>
        <source>Jog target exceeds machine travel</source>
        <translation>Jog target exceeds machine travel</translation>
    </message>
    <message>
        <source>Jogging is possible only while the machine is idle</source>
        <translation>Jogging is possible only while the machine is idle</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower the end mill to the surface with the jog slider - the speed of the Z head is adjusted by the distance from the center of the slider. Please note: it may take a second until your head accelerates to the desired velocity.</source>
        <translation type="unfinished"></translation>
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
&lt;p&gt;Please position your workpiece and touch off with the end mill at the part surface. Click confirm to start the milling process. Optionally change the workpiece position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Workpiece Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the X coordinate of your part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the range of possible coordinate values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the Y coordinate of your part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probing Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper left corner of your part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper right corner of your part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell to the center of your part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower left corner of your part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower right corner of your part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm and Start the milling process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualToolChangeState</name>
    <message>
        <source>Zur dd Toolvermessung</source>
        <translation>To the dd tool measurement</translation>
    </message>
    <message>
        <source>Werkzeug</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Werkzeug TX einglegen</source>
        <translation>Insert tool TX</translation>
    </message>
    <message>
        <source>Zur ii Toolvermessung</source>
        <translation>To the ii tool measurement</translation>
    </message>
</context>
<context>
    <name>ModelGcode</name>
    <message>
        <source>Tool T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not available in the tool change settings!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetToolOffsetState</name>
    <message>
        <source>The tool height was not measured: no tool length offset is applied.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre Gcode will be added at the front of your Gcode file after pressing play.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post Gcode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post Gcode will be added at the end of your Gcode file.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Gcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode get Tool:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode used to get the Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode store Tool:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode used to store the tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tool vorhanden</source>
        <translation>tool exists</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual tool change position</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Händisch</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>manual tool change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatic toolchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Tool:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>activate automatic tool heigth adjustment</source>
        <translation>activate automatic tool height adjustment</translation>
    </message>
    <message>
        <source>Add Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heigth measurement</source>
        <translation>height measurement</translation>
    </message>
    <message>
        <source>Change to Tool T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 

 Note:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Comment:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>Set the workpiece origin
Afterwards continue with the height measurement</translation>
    </message>
    <message>
        <source>Workpiece origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First clamp a tool.
Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>First clamp a tool.
Set the workpiece origin
Afterwards continue with the height measurement</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolProbeState</name>
    <message>
        <source>Tool length probing stopped: the probe move of %1 mm would not go down. Check the Z travel ($132) and the Z of the tool length probing position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
