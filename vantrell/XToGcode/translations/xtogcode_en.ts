<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConverterProcess</name>
    <message>
        <source>%1 crashed and gave no result.</source>
        <translation>%1 crashed and gave no result.</translation>
    </message>
    <message>
        <source>%1 used more than %2 s of processor time and was stopped.</source>
        <translation>%1 used more than %2 s of processor time and was stopped.</translation>
    </message>
    <message>
        <source>%1 stood still for %2 s, neither computing nor waiting for a processor (it waited for something else, such as a file that does not answer), and was stopped.</source>
        <translation>%1 stood still for %2 s, neither computing nor waiting for a processor (it waited for something else, such as a file that does not answer), and was stopped.</translation>
    </message>
    <message>
        <source>%1 ran for %2 s by the clock and was stopped: this system does not show how much processor time a program uses (no /proc), so its time is bounded by the clock instead.</source>
        <translation>%1 ran for %2 s by the clock and was stopped: this system does not show how much processor time a program uses (no /proc), so its time is bounded by the clock instead.</translation>
    </message>
    <message>
        <source>%1 wrote more than %2 of messages and was stopped.</source>
        <translation>%1 wrote more than %2 of messages and was stopped.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 of memory and was stopped.</source>
        <translation>%1 needed more than %2 of memory and was stopped.</translation>
    </message>
</context>
<context>
    <name>DXFSlicer</name>
    <message>
        <source>dxf2gcode could not be started (%1).</source>
        <translation>dxf2gcode could not be started (%1).</translation>
    </message>
    <message>
        <source>There is no drawing to convert.</source>
        <translation>There is no drawing to convert.</translation>
    </message>
    <message>
        <source>%1 lies beyond any machine&apos;s reach (%2): the drawing is not converted.</source>
        <translation>%1 lies beyond any machine&apos;s reach (%2): the drawing is not converted.</translation>
    </message>
    <message>
        <source>The drawing or dxf2gcode&apos;s configuration cannot be written in %1.</source>
        <translation>The drawing or dxf2gcode&apos;s configuration cannot be written in %1.</translation>
    </message>
    <message>
        <source>dxf2gcode ended with code %1 and exported nothing.</source>
        <translation>dxf2gcode ended with code %1 and exported nothing.</translation>
    </message>
    <message>
        <source>dxf2gcode could not convert the drawing: %1</source>
        <translation>dxf2gcode could not convert the drawing: %1</translation>
    </message>
    <message>
        <source>dxf2gcode could not read its configuration and used its own; run the conversion again.</source>
        <translation>dxf2gcode could not read its configuration and used its own; run the conversion again.</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing</source>
        <translation>nothing to cut in this drawing</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing (skipped: %1)</source>
        <translation>nothing to cut in this drawing (skipped: %1)</translation>
    </message>
</context>
<context>
    <name>DXFSplitter</name>
    <message>
        <source>The pocket was cancelled.</source>
        <translation>The pocket was cancelled.</translation>
    </message>
    <message>
        <source>The contour was cancelled.</source>
        <translation>The contour was cancelled.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>The pocket could not be calculated: the calculation program %1 cannot be started.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>The contour could not be calculated: the calculation program %1 cannot be started.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program stopped without a result.</source>
        <translation>The pocket could not be calculated: the calculation program stopped without a result.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program stopped without a result.</source>
        <translation>The contour could not be calculated: the calculation program stopped without a result.</translation>
    </message>
    <message>
        <source>The pocket used more than %1 s of processor time and was stopped; a larger cutter makes fewer rings.</source>
        <translation>The pocket used more than %1 s of processor time and was stopped; a larger cutter makes fewer rings.</translation>
    </message>
    <message>
        <source>The contour used more than %1 s of processor time and was stopped; a drawing with fewer or simpler outlines takes less time.</source>
        <translation>The contour used more than %1 s of processor time and was stopped; a drawing with fewer or simpler outlines takes less time.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: %1</source>
        <translation>The pocket could not be calculated: %1</translation>
    </message>
    <message>
        <source>The contour could not be calculated: %1</source>
        <translation>The contour could not be calculated: %1</translation>
    </message>
</context>
<context>
    <name>PCBSlicer</name>
    <message>
        <source>The converter ended with code %1 and wrote no G-code.</source>
        <translation>The converter ended with code %1 and wrote no G-code.</translation>
    </message>
    <message>
        <source>The layer cannot be handed to the converter: its folder %1 cannot be written (%2).</source>
        <translation>The layer cannot be handed to the converter: its folder %1 cannot be written (%2).</translation>
    </message>
    <message>
        <source>The converter %1 could not be started.</source>
        <translation>The converter %1 could not be started.</translation>
    </message>
    <message>
        <source>There is no layer of this kind to convert.</source>
        <translation>There is no layer of this kind to convert.</translation>
    </message>
</context>
<context>
    <name>ReliefPictureReader</name>
    <message>
        <source>This file is no picture that can be read: %1</source>
        <translation>This file is no picture that can be read: %1</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, far more than a relief can use; it is not read.</source>
        <translation>The picture has %1 × %2 pixels, far more than a relief can use; it is not read.</translation>
    </message>
    <message>
        <source>The picture file ends before its picture does (it was cut short); it is not read.</source>
        <translation>The picture file ends before its picture does (it was cut short); it is not read.</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, more than a relief can use; it is read at %3 × %4.</source>
        <translation>The picture has %1 × %2 pixels, more than a relief can use; it is read at %3 × %4.</translation>
    </message>
    <message>
        <source>The picture cannot be decoded: %1</source>
        <translation>The picture cannot be decoded: %1</translation>
    </message>
</context>
<context>
    <name>STLSlicerN::STLSlicer</name>
    <message>
        <source>The mesh job failed: %1</source>
        <translation>The mesh job failed: %1</translation>
    </message>
    <message>
        <source>The mesh job was cancelled.</source>
        <translation>The mesh job was cancelled.</translation>
    </message>
    <message>
        <source>The mesh measures %1; with the paths of the %2 mm cutter around it the program would measure %3, larger than the machine&apos;s table of %4.</source>
        <translation>The mesh measures %1; with the paths of the %2 mm cutter around it the program would measure %3, larger than the machine&apos;s table of %4.</translation>
    </message>
    <message>
        <source>The cutter&apos;s diameter, depth per pass and finishing step must be greater than 0.</source>
        <translation>The cutter&apos;s diameter, depth per pass and finishing step must be greater than 0.</translation>
    </message>
    <message>
        <source>Nothing to cut: the cut height is %1 mm.</source>
        <translation>Nothing to cut: the cut height is %1 mm.</translation>
    </message>
    <message>
        <source>The file holds no mesh: no facet or face could be read.</source>
        <translation>The file holds no mesh: no facet or face could be read.</translation>
    </message>
    <message>
        <source>The mesh measures %1 and lies beyond any machine&apos;s reach (%2 mm): it is not sliced.</source>
        <translation>The mesh measures %1 and lies beyond any machine&apos;s reach (%2 mm): it is not sliced.</translation>
    </message>
    <message>
        <source>The mesh is flat: it has no height to cut.</source>
        <translation>The mesh is flat: it has no height to cut.</translation>
    </message>
    <message>
        <source>No layer of the mesh lies within the cutting depth.</source>
        <translation>No layer of the mesh lies within the cutting depth.</translation>
    </message>
    <message>
        <source>The mesh gives no outline to cut around: its faces form no closed cross-section.</source>
        <translation>The mesh gives no outline to cut around: its faces form no closed cross-section.</translation>
    </message>
    <message>
        <source>The mesh job used more than %1 s of processor time and was stopped; a larger cutter or step needs less time.</source>
        <translation>The mesh job used more than %1 s of processor time and was stopped; a larger cutter or step needs less time.</translation>
    </message>
</context>
<context>
    <name>SplitterJob</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The drawing&apos;s outlines cannot be offset: %1</source>
        <translation>The drawing&apos;s outlines cannot be offset: %1</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing: it has no closed outline to pocket or cut along</source>
        <translation>nothing to cut in this drawing: it has no closed outline to pocket or cut along</translation>
    </message>
    <message>
        <source>The program would be larger than the %1 a program may have: the rings that clear the first %2 % of the pocket already make %3; a larger cutter or depth per pass makes it smaller.</source>
        <translation>The program would be larger than the %1 a program may have: the rings that clear the first %2 % of the pocket already make %3; a larger cutter or depth per pass makes it smaller.</translation>
    </message>
    <message>
        <source>The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass makes it smaller.</source>
        <translation>The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass makes it smaller.</translation>
    </message>
</context>
</TS>
