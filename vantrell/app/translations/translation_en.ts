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
    <name>DialogSetShortcut</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewünschte Taste drücken</source>
        <translation>Press the desired key</translation>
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
        <translation>Show</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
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
        <translation>Add button</translation>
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
        <translation type="unfinished"></translation>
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
    <name>InfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Wizard</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HOME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start or pause your mill job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Stop - this is a software emergency stop which will stop your milling machine. You can resume after homing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy milling tools, materials and accessories for your Tevu Vantrell KIT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover our Shop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View the tutorials on our download page and learn more about milling parts on your Tevu Vantrell KIT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View our Tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Release Notes&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;We improved the following parts in the newest release:&lt;br/&gt;&lt;/p&gt;&lt;p&gt;Improved GCODE Module&lt;/p&gt;&lt;p&gt;Added Tool Change Capability&lt;/p&gt;&lt;p&gt;Improved Usability&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The door of your Vantrell is open.

Please close the door before continuing. </source>
        <translation type="unfinished"></translation>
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
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the language to german.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To the Tevu Vantrell Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click here to unlock your milling machine and start milling. &lt;/p&gt;&lt;p&gt;Your Vantrell remembers the home position as long as it is connected to the PC.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this button to calibrate your milling machine. The button starts a calibration sequence. Please make sure that all axes are free to move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can manually calibrate your milling machine our test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Optionally you can calibrate your milling machine manually or test our software.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use test to preview our Vantrell Software or to change settings on your milling machine. You can view all features without having the milling machine. However machine specific buttons might not work without the milling machine connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unlock in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sorry, I couldn&apos;t find your Vantrell

Please plugin or replug the USB cable</source>
        <translation>Sorry, I couldn&apos;t find your Vantrell

Please plug in or replug the USB cable</translation>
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
    <name>Mode_Base</name>
    <message>
        <source>Door open.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MACHINE</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the work coordinates. This button sends a G92.1 command and resets your work coordinates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the X coordinate in work coordinates. This button sends a G92 command with your specified X coordinate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the Y coordinate in work coordinates. This button sends a G92 command with your specified Y coordinate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the Z coordinate in work coordinates. This button sends a G92 command with your specified Z coordinate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move your Vantrell with manual controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to the GCODE input fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>Start macros saved in the settings tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch on your spindle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch off your spindle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override your feedrate. Slow down by 10% per step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset your feedrate to 100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override your feedrate. Add 10% per step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open GCODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input custom GCODE. Check our tutorial for compatibility.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input GCODE commands manually. Confirm by pressing Enter on your keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input GCODE Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log of your manual commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Vantrell into the direction by pressing the buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog Keyboard Feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can control your Vantrell with your numeric keypad. The feed rate is adjusted with the + and - buttons on your numeric keypad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move your Vantrell in X and Y direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move your Vantrell in Z direction with the Joypad. Change the speed and the direction with the distance from the center.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the input GCODE Button.

Pleas note the Vantrell milling machine supports GRBL commands. You can read more about the supporte GCODE commands in the GRBL Wiki. </source>
        <translation>Please select a GCODE (.gcode, .ngc, .txt) file before starting.
You can load GCODE files by clicking the Open GCODE button.

Please note the Vantrell milling machine supports GRBL commands. You can read more about the supported GCODE commands in the GRBL Wiki. </translation>
    </message>
    <message>
        <source>Mill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is too long max 70 chars per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set X Coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter X Coordinate relative to workpiece:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Y Coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Y Coordinate relative to workpiece:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Z Coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Z Coordinate relative to workpiece:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Spindle Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Spindle Speed:</source>
        <translation type="unfinished"></translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;New update available, version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;New update available, version&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;https://www.vantrell.example/de/downloads-de/&quot;&gt;www.vantrell.example&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
