#pragma once

class PCB_Top_File;
class PCB_Bot_File;
class PCB_Drill_File;
class PCB_Outline_File;

// The PCB page's four layer records, handed to every PCB layer conversion; each converter reads
// only the record of its own layer kind. The page owns the records.
struct PCBLayerFiles
{
    PCB_Top_File* top = nullptr;
    PCB_Bot_File* bot = nullptr;
    PCB_Outline_File* outline = nullptr;
    PCB_Drill_File* drill = nullptr;
};
