<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogCheckToolChange</name>
    <message>
        <source>Tool-State</source>
        <translation>Tool-State</translation>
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
    <message>
        <source>Tool changer</source>
        <translation>Tool changer</translation>
    </message>
</context>
<context>
    <name>DialogInterpreter</name>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
</context>
<context>
    <name>GPManualToolChange</name>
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
        <source>Start at Line</source>
        <translation>Start at Line</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>Auto Scroll</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>gesendet</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>JobStartCheck</name>
    <message>
        <source>%1 changes the tool (M6), which the controller refuses while tool change is switched off:
%2
Switch on &quot;Activate Toolchange&quot; in the settings (tab Gcode) to run this program.</source>
        <translation>%1 changes the tool (M6), which the controller refuses while tool change is switched off:
%2
Switch on &quot;Activate Toolchange&quot; in the settings (tab Gcode) to run this program.</translation>
    </message>
    <message>
        <source>%1 asks for tool T%2, which the tool library does not hold:
%3</source>
        <translation>%1 asks for tool T%2, which the tool library does not hold:
%3</translation>
    </message>
    <message>
        <source>Add tool %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>Add tool %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</translation>
    </message>
    <message>
        <source>Add tools %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</source>
        <translation>Add tools %1 in the settings (tab Gcode, &quot;Add Tool&quot;) to run this program.</translation>
    </message>
    <message>
        <source>Line %1 of the pre G-code</source>
        <translation>Line %1 of the pre G-code</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Line %1 of the post G-code</source>
        <translation>Line %1 of the post G-code</translation>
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
        <source>Touch Off - at the material surface</source>
        <translation>Touch Off - at the material surface</translation>
    </message>
    <message>
        <source>Lower the end mill to the surface with the jog slider - the speed of the Z head is adjusted by the distance from the center of the slider. Please note: it may take a second until your head accelerates to the desired velocity.</source>
        <translation>Lower the end mill to the surface with the jog slider - the speed of the Z head is adjusted by the distance from the center of the slider. Please note: it may take a second until your head accelerates to the desired velocity.</translation>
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
        <translation>Workpiece Position</translation>
    </message>
    <message>
        <source>Enter the X coordinate of your part.</source>
        <translation>Enter the X coordinate of your part.</translation>
    </message>
    <message>
        <source>Shows the range of possible coordinate values</source>
        <translation>Shows the range of possible coordinate values</translation>
    </message>
    <message>
        <source>to</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Enter the Y coordinate of your part.</source>
        <translation>Enter the Y coordinate of your part.</translation>
    </message>
    <message>
        <source>Probing Position</source>
        <translation>Probing Position</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper left corner of your part</source>
        <translation>Move the Vantrell to the upper left corner of your part</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>Upper Left</translation>
    </message>
    <message>
        <source>Move the Vantrell to the upper right corner of your part</source>
        <translation>Move the Vantrell to the upper right corner of your part</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>Upper Right</translation>
    </message>
    <message>
        <source>Move the Vantrell to the center of your part</source>
        <translation>Move the Vantrell to the center of your part</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower left corner of your part</source>
        <translation>Move the Vantrell to the lower left corner of your part</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>Lower Left</translation>
    </message>
    <message>
        <source>Move the Vantrell to the lower right corner of your part</source>
        <translation>Move the Vantrell to the lower right corner of your part</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>Lower Right</translation>
    </message>
    <message>
        <source>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</source>
        <translation>Start the milling process as soon as your end mill touches the surface of your part. After pressing the confirm and start button the milling machine will automatically start the milling process.</translation>
    </message>
    <message>
        <source>Confirm and Start the milling process</source>
        <translation>Confirm and Start the milling process</translation>
    </message>
    <message>
        <source>Touch Off</source>
        <translation>Touch Off</translation>
    </message>
    <message>
        <source>The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</translation>
    </message>
    <message>
        <source>The workpiece position X %1, Y %2 lies outside the range the job can take (X %3 to %4, Y %5 to %6). Enter a position within it; the job was not started.</source>
        <translation>The workpiece position X %1, Y %2 lies outside the range the job can take (X %3 to %4, Y %5 to %6). Enter a position within it; the job was not started.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, and the tool did not move. Press Enter in the field to move there.</source>
        <translation>%1 was typed but not entered: it was not sent, and the tool did not move. Press Enter in the field to move there.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. Press Enter in the field to move there, or confirm again to set work Z 0 where the tool stands.</source>
        <translation>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. Press Enter in the field to move there, or confirm again to set work Z 0 where the tool stands.</translation>
    </message>
    <message>
        <source>The tool is still moving: nothing was started. Confirm once it stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>The tool is still moving: nothing was started. Confirm once it stands on the surface of your part; work Z 0 is set where it stands.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. The tool was raised and has not been lowered since: press Enter in the field to move there, or lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</source>
        <translation>%1 was typed but not entered: it was not sent, the tool did not move and nothing was started. The tool was raised and has not been lowered since: press Enter in the field to move there, or lower the end mill onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.</translation>
    </message>
    <message>
        <source>%1 was typed but not entered: it was not sent and nothing was started. The tool is still moving: press Enter in the field to move there, or confirm once the tool stands on the surface of your part; work Z 0 is set where it stands.</source>
        <translation>%1 was typed but not entered: it was not sent and nothing was started. The tool is still moving: press Enter in the field to move there, or confirm once the tool stands on the surface of your part; work Z 0 is set where it stands.</translation>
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
        <translation>Tool T</translation>
    </message>
    <message>
        <source> is not available in the tool change settings!</source>
        <translation> is not available in the tool change settings!</translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation>G-code</translation>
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
        <translation>The tool height was not measured: no tool length offset is applied.</translation>
    </message>
</context>
<context>
    <name>SettingsPrePostGcode</name>
    <message>
        <source>Pre Gcode:</source>
        <translation>Pre Gcode:</translation>
    </message>
    <message>
        <source>Pre Gcode will be added at the front of your Gcode file after pressing play.</source>
        <translation>Pre Gcode will be added at the front of your Gcode file after pressing play.</translation>
    </message>
    <message>
        <source>Post Gcode:</source>
        <translation>Post Gcode:</translation>
    </message>
    <message>
        <source>Post Gcode will be added at the end of your Gcode file.</source>
        <translation>Post Gcode will be added at the end of your Gcode file.</translation>
    </message>
</context>
<context>
    <name>SettingsTool</name>
    <message>
        <source>Tool:</source>
        <translation>Tool:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Tool Gcode</source>
        <translation>Tool Gcode</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Gcode get Tool:</source>
        <translation>Gcode get Tool:</translation>
    </message>
    <message>
        <source>Gcode used to get the Tool</source>
        <translation>Gcode used to get the Tool</translation>
    </message>
    <message>
        <source>Gcode store Tool:</source>
        <translation>Gcode store Tool:</translation>
    </message>
    <message>
        <source>Gcode used to store the tool</source>
        <translation>Gcode used to store the tool</translation>
    </message>
    <message>
        <source>tool vorhanden</source>
        <translation>tool exists</translation>
    </message>
</context>
<context>
    <name>SettingsToolChange</name>
    <message>
        <source>Activate Toolchange</source>
        <translation>Activate Toolchange</translation>
    </message>
    <message>
        <source>Manual tool change position</source>
        <translation>Manual tool change position</translation>
    </message>
    <message>
        <source>Tool length probing position</source>
        <translation>Tool length probing position</translation>
    </message>
    <message>
        <source>Händisch</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>manual tool change</source>
        <translation>manual tool change</translation>
    </message>
    <message>
        <source>automatic toolchange</source>
        <translation>automatic toolchange</translation>
    </message>
    <message>
        <source>Start Tool:</source>
        <translation>Start Tool:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>activate automatic tool heigth adjustment</source>
        <translation>activate automatic tool height adjustment</translation>
    </message>
    <message>
        <source>Add Tool</source>
        <translation>Add Tool</translation>
    </message>
    <message>
        <source>heigth measurement</source>
        <translation>height measurement</translation>
    </message>
    <message>
        <source>Change to Tool T</source>
        <translation>Change to Tool T</translation>
    </message>
    <message>
        <source> 

 Note:
</source>
        <translation> 

 Note:
</translation>
    </message>
    <message>
        <source>

Comment:
</source>
        <translation>

Comment:
</translation>
    </message>
    <message>
        <source>Set the workpiece origin
Afterwards continue with the heigth measurement</source>
        <translation>Set the workpiece origin
Afterwards continue with the height measurement</translation>
    </message>
    <message>
        <source>Workpiece origin</source>
        <translation>Workpiece origin</translation>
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
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>ToolProbeState</name>
    <message>
        <source>Tool length probing stopped: the probe move of %1 mm would not go down. Check the Z travel ($132) and the Z of the tool length probing position.</source>
        <translation>Tool length probing stopped: the probe move of %1 mm would not go down. Check the Z travel ($132) and the Z of the tool length probing position.</translation>
    </message>
</context>
</TS>
