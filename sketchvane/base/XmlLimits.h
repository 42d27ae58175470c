#pragma once

// What a reader refuses besides text that is not well-formed, so that no text makes it hold
// more than a bounded amount at once: elements nested deeper than `depth`, a tag, comment or
// instruction (one token of the parser, which holds it whole) longer than `tagBytes`; 0 for no
// limit. Text is never held whole: it is given in pieces.
struct XmlLimits
{
    int depth = 0;
    int tagBytes = 0;
};

// The limit a text went beyond; Names: its elements and attributes bear more different names
// than a reader keeps (XmlNames).
enum class XmlLimit { None, Depth, Tag, Names };
