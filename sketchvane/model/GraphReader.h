#pragma once

// Work on another thread that reads graphs (their two maps and their elements' geometry) while
// the GUI thread goes on, such as the pick indexes made in the background. It marks each graph
// it reads (Graph::setReader); a change of a marked graph, and its end, first has the reader
// stop, so that the reader never sees a graph change under it. Graphs in a drawing change only
// on the GUI thread, and readers are marked and stopped there.
class GraphReader
{
public:
    // Stops reading, waits until no thread reads any more, and unmarks every graph it marked.
    virtual void stopReading() = 0;

protected:
    ~GraphReader() = default;
};
