<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DXFWizard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select the DXF File</source>
        <translation>Select the DXF File</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>Specify the cutting depth and the material</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>Enter the Cutting Depth:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialthickness</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Specify the type of your material:</source>
        <translation>Specify the type of your material:</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Select the cutting style</source>
        <translation>Select the cutting style</translation>
    </message>
    <message>
        <source>Engraving</source>
        <translation>Engraving</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>Cutting</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>Pocketing</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter</source>
        <translation>Specify the Cutter Diameter</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>cutter diameter</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Review your Settings</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>Material thickness</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>Cutter diameter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>FileReaderAsync</name>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>File Error</translation>
    </message>
</context>
<context>
    <name>ImageWizard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select the Image File</source>
        <translation>Select the Image File</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>Specify the cutting depth and the material</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>Enter the Cutting Depth:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialthickness</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Schwarz/Weiß</source>
        <translation>Black/White</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Select the scan style</source>
        <translation>Select the scan style</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Specify the Scan distance</source>
        <translation>Specify the Scan distance</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>cutter diameter</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Tool Diameter</source>
        <translation>Tool Diameter</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Review your Settings</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>Material thickness</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>Cutter diameter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>The previous picture is still being calculated.</source>
        <translation>The previous picture is still being calculated.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Open Image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>No cutter data for this material and diameter</translation>
    </message>
    <message>
        <source>Scan distance is needed</source>
        <translation>Scan distance is needed</translation>
    </message>
    <message>
        <source>Width, height and cutting depth are needed</source>
        <translation>Width, height and cutting depth are needed</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>File is needed
</source>
        <translation>File is needed
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>Materialthickness is needed
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>Material is needed
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>Drill Diameter is needed</translation>
    </message>
</context>
<context>
    <name>ImportWizardPage</name>
    <message>
        <source>File is needed
</source>
        <translation>File is needed
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>Materialthickness is needed
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>Material is needed
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>Drill Diameter is needed</translation>
    </message>
    <message>
        <source>Tool database error</source>
        <translation>Tool database error</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>No cutter data for this material and diameter</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>Mode_PCB</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PCB Bracket</source>
        <translation>PCB Bracket</translation>
    </message>
    <message>
        <source>Load your top gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Load your top gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</translation>
    </message>
    <message>
        <source>PCB Top Layout</source>
        <translation>PCB Top Layout</translation>
    </message>
    <message>
        <source>Load your bottom gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Load your bottom gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</translation>
    </message>
    <message>
        <source>PCB Bottom Layout</source>
        <translation>PCB Bottom Layout</translation>
    </message>
    <message>
        <source>Load your drill file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Load your drill file made with your Vantrell CAM job. For further information visit our PCB tutorial.</translation>
    </message>
    <message>
        <source>PCB Drill File</source>
        <translation>PCB Drill File</translation>
    </message>
    <message>
        <source>Load your outline gerber file made with your Vantrell CAM job. Please make sure that your outline file contains only the outmost outline and has a line width greater than 0. For further information visit our PCB tutorial.</source>
        <translation>Load your outline gerber file made with your Vantrell CAM job. Please make sure that your outline file contains only the outmost outline and has a line width greater than 0. For further information visit our PCB tutorial.</translation>
    </message>
    <message>
        <source>PCB Outline</source>
        <translation>PCB Outline</translation>
    </message>
    <message>
        <source>Use this button to change the milling settings for your PCB files.</source>
        <translation>Use this button to change the milling settings for your PCB files.</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>PCB Settings</translation>
    </message>
    <message>
        <source>Open Top Layout</source>
        <translation>Open Top Layout</translation>
    </message>
    <message>
        <source>Top: </source>
        <translation>Top: </translation>
    </message>
    <message>
        <source>PCB Top Layout </source>
        <translation>PCB Top Layout </translation>
    </message>
    <message>
        <source>Open Bot Layout</source>
        <translation>Open Bot Layout</translation>
    </message>
    <message>
        <source>Bot: </source>
        <translation>Bot: </translation>
    </message>
    <message>
        <source>PCB Bottom Layout </source>
        <translation>PCB Bottom Layout </translation>
    </message>
    <message>
        <source>Open drill file</source>
        <translation>Open drill file</translation>
    </message>
    <message>
        <source>Drill: </source>
        <translation>Drill: </translation>
    </message>
    <message>
        <source>PCB Drill File </source>
        <translation>PCB Drill File </translation>
    </message>
    <message>
        <source>Open outline file</source>
        <translation>Open outline file</translation>
    </message>
    <message>
        <source>Outline: </source>
        <translation>Outline: </translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the file cannot be converted. Open the PCB settings once and load the file again.</source>
        <translation>The PCB settings are not available, so the file cannot be converted. Open the PCB settings once and load the file again.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>Calculating your file.</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>No results, try uploading a different design.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>Start Tool Length Measurement</source>
        <translation>Start Tool Length Measurement</translation>
    </message>
    <message>
        <source>Start Surface Measurement</source>
        <translation>Start Surface Measurement</translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the job cannot start. Open the PCB settings once and start again.</source>
        <translation>The PCB settings are not available, so the job cannot start. Open the PCB settings once and start again.</translation>
    </message>
    <message>
        <source>Change to engraving bit</source>
        <translation>Change to engraving bit</translation>
    </message>
    <message>
        <source>Surface Measurement Complete</source>
        <translation>Surface Measurement Complete</translation>
    </message>
    <message>
        <source>Drilling</source>
        <translation>Drilling</translation>
    </message>
    <message>
        <source>Outline Cutting</source>
        <translation>Outline Cutting</translation>
    </message>
    <message>
        <source>The probed surface of the board gives no usable height, so the job stops. Check the probe contact and the PCB position, then start again.</source>
        <translation>The probed surface of the board gives no usable height, so the job stops. Check the probe contact and the PCB position, then start again.</translation>
    </message>
    <message>
        <source>info</source>
        <translation>info</translation>
    </message>
    <message>
        <source>First select a file</source>
        <translation>First select a file</translation>
    </message>
    <message>
        <source>Change to %1mm outline milling cutter</source>
        <translation>Change to %1mm outline milling cutter</translation>
    </message>
    <message>
        <source>%1 gave no G-code:
%2</source>
        <translation>%1 gave no G-code:
%2</translation>
    </message>
    <message>
        <source>Larger than the PCB blank: enlarge the blank in the PCB settings or load a smaller design.</source>
        <translation>Larger than the PCB blank: enlarge the blank in the PCB settings or load a smaller design.</translation>
    </message>
</context>
<context>
    <name>Mode_STL</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Open dxf, stl and picture files with this wizard.</source>
        <translation>Open dxf, stl and picture files with this wizard.</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>Cutter Diameter</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>cutter diameter</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Cutting Depth</source>
        <translation>Cutting Depth</translation>
    </message>
    <message>
        <source>cutting depth</source>
        <translation>cutting depth</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>Material Thickness</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialthickness</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>Pocketing</translation>
    </message>
    <message>
        <source>Manual Touch Off</source>
        <translation>Manual Touch Off</translation>
    </message>
    <message>
        <source>Top View</source>
        <translation>Top View</translation>
    </message>
    <message>
        <source>Change your end mill settings and materials used by the import file wizard.</source>
        <translation>Change your end mill settings and materials used by the import file wizard.</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D Settings</translation>
    </message>
    <message>
        <source>Can´t calculate this File.</source>
        <translation>Can´t calculate this File.</translation>
    </message>
    <message>
        <source>Busy: the previous drawing is still being calculated.</source>
        <translation>Busy: the previous drawing is still being calculated.</translation>
    </message>
    <message>
        <source>Success.</source>
        <translation>Success.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>Calculating your file.</translation>
    </message>
    <message>
        <source>Not sufficient cutter information for this diameter
Add upper/lower diamter settings to this Material!</source>
        <translation>Not sufficient cutter information for this diameter
Add upper/lower diamter settings to this Material!</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>No results, try uploading a different design.</translation>
    </message>
    <message>
        <source>Unsupported filetype. Please try another STL design.</source>
        <translation>Unsupported filetype. Please try another STL design.</translation>
    </message>
    <message>
        <source>Please select a DXF or STL file first.

You can start a new project by clicking the button import file.

For further information please view the tutorials in our download section.</source>
        <translation>Please select a DXF or STL file first.

You can start a new project by clicking the button import file.

For further information please view the tutorials in our download section.</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Mill</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>Milling process completed</translation>
    </message>
    <message>
        <source>Pocket: %1 rings so far (%2 of %3 s)</source>
        <translation>Pocket: %1 rings so far (%2 of %3 s)</translation>
    </message>
    <message>
        <source>Contour: calculating (%1 of %2 s)</source>
        <translation>Contour: calculating (%1 of %2 s)</translation>
    </message>
</context>
<context>
    <name>PCBChangeMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please change Tool from xxx to xxx</source>
        <translation>Please change Tool from xxx to xxx</translation>
    </message>
    <message>
        <source>Use the 13mm and 17mm wrenches to loosen the collet nut on the spindle. If there is a tool installed, remove it carefully and replace it with the new tool. Use the wrenches to tighten the collet again.</source>
        <translation>Use the 13mm and 17mm wrenches to loosen the collet nut on the spindle. If there is a tool installed, remove it carefully and replace it with the new tool. Use the wrenches to tighten the collet again.</translation>
    </message>
    <message>
        <source>Please confirm the toolchange and press play to continue.</source>
        <translation>Please confirm the toolchange and press play to continue.</translation>
    </message>
    <message>
        <source>Confirm the Toolchange</source>
        <translation>Confirm the Toolchange</translation>
    </message>
    <message>
        <source>Change milling cutter</source>
        <translation>Change milling cutter</translation>
    </message>
</context>
<context>
    <name>Pcb_Settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PCB Board</source>
        <translation>PCB Board</translation>
    </message>
    <message>
        <source>Define the dimension of the PCB.</source>
        <translation>Define the dimension of the PCB.</translation>
    </message>
    <message>
        <source>PCB Size in X-Direction</source>
        <translation>PCB Size in X-Direction</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>PCB Size in Y-Direction</source>
        <translation>PCB Size in Y-Direction</translation>
    </message>
    <message>
        <source>PCB Thickness</source>
        <translation>PCB Thickness</translation>
    </message>
    <message>
        <source>PCB Position</source>
        <translation>PCB Position</translation>
    </message>
    <message>
        <source>This setting defines the lower left position of your PCB. You can either follow the instruction for our PCB holder or manually define the lower left position of your PCB.</source>
        <translation>This setting defines the lower left position of your PCB. You can either follow the instruction for our PCB holder or manually define the lower left position of your PCB.</translation>
    </message>
    <message>
        <source>PCB Position in X-Direction</source>
        <translation>PCB Position in X-Direction</translation>
    </message>
    <message>
        <source>PCB Position in Y-Direction</source>
        <translation>PCB Position in Y-Direction</translation>
    </message>
    <message>
        <source>Tool change position</source>
        <translation>Tool change position</translation>
    </message>
    <message>
        <source>This setting defines the tool change position of your PCB. You can follow our instruction in the PCB holder tutorial for further information. Otherwise you can also define the suitable coordinates manually.</source>
        <translation>This setting defines the tool change position of your PCB. You can follow our instruction in the PCB holder tutorial for further information. Otherwise you can also define the suitable coordinates manually.</translation>
    </message>
    <message>
        <source>Probe Position in X Direction</source>
        <translation>Probe Position in X Direction</translation>
    </message>
    <message>
        <source>Probe Position in Y Direction</source>
        <translation>Probe Position in Y Direction</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>Tabs hold your PCB whilst cutting the outline. We recommend to keep the value at least at 2.</source>
        <translation>Tabs hold your PCB whilst cutting the outline. We recommend to keep the value at least at 2.</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Passes defines the isolation distance between your paths. Set it to 1 to cut your PCBs fast.</source>
        <translation>Passes defines the isolation distance between your paths. Set it to 1 to cut your PCBs fast.</translation>
    </message>
    <message>
        <source>Engraving Bit</source>
        <translation>Engraving Bit</translation>
    </message>
    <message>
        <source>Define the Engraving Bit.</source>
        <translation>Define the Engraving Bit.</translation>
    </message>
    <message>
        <source>Tip Diameter</source>
        <translation>Tip Diameter</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>° Grad</source>
        <translation>° Grad</translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation>Feedrate</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Mill depth</source>
        <translation>Mill depth</translation>
    </message>
    <message>
        <source>Cut width</source>
        <translation>Cut width</translation>
    </message>
    <message>
        <source>Outline Bit</source>
        <translation>Outline Bit</translation>
    </message>
    <message>
        <source>Define the Outline Bit.</source>
        <translation>Define the Outline Bit.</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Mill Stepover</source>
        <translation>Mill Stepover</translation>
    </message>
    <message>
        <source>Drill Bit</source>
        <translation>Drill Bit</translation>
    </message>
    <message>
        <source>Define the Drill-Feedrate of your engraving bits.</source>
        <translation>Define the Drill-Feedrate of your engraving bits.</translation>
    </message>
    <message>
        <source>Drill-Feedrate</source>
        <translation>Drill-Feedrate</translation>
    </message>
</context>
<context>
    <name>STLWizard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select your .STL file</source>
        <translation>Select your .STL file</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Measure the material</source>
        <translation>Measure the material</translation>
    </message>
    <message>
        <source>Enter the thickness of your material</source>
        <translation>Enter the thickness of your material</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialthickness</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Specify the type of your material</source>
        <translation>Specify the type of your material</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Measure your cutting tool</source>
        <translation>Measure your cutting tool</translation>
    </message>
    <message>
        <source>Cutting/Object Height</source>
        <translation>Cutting/Object Height</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter         </source>
        <translation>Specify the Cutter Diameter         </translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>cutter diameter</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Review your Settings</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>Material Thickness</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>Cutter Diameter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>The file is too large to convert.</source>
        <translation>The file is too large to convert.</translation>
    </message>
    <message>
        <source>The file is still being converted.</source>
        <translation>The file is still being converted.</translation>
    </message>
    <message>
        <source>Calculating the tool paths: %1 %</source>
        <translation>Calculating the tool paths: %1 %</translation>
    </message>
</context>
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>PCB</translation>
    </message>
</context>
<context>
    <name>TcpSender</name>
    <message>
        <source>Network error
Kein Internet oder Server offline
</source>
        <translation>Network error
No internet connection or server offline
</translation>
    </message>
</context>
<context>
    <name>TurnOutline</name>
    <message>
        <source>The outline around the second side would take %1 passes, more than %2: it is not cut. Raise the outline bit&apos;s mill stepover in the PCB settings.</source>
        <translation>The outline around the second side would take %1 passes, more than %2: it is not cut. Raise the outline bit&apos;s mill stepover in the PCB settings.</translation>
    </message>
</context>
<context>
    <name>wizardstl</name>
    <message>
        <source>3D Wizard</source>
        <translation>3D Wizard</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>STL</source>
        <translation>STL</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>Drag the wizard with the left mouse button.</translation>
    </message>
</context>
</TS>
