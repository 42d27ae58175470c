#pragma once

#include <QCoreApplication>
#include <QString>
#include <mutex>

// The first value of a project being read that cannot stand for what it holds: a number that is
// not finite ("nan", "inf", "1e400"), no number at all, or no integer where one is due. The reading goes on (the value reads
// as 0, as everywhere else it is read), and the project refuses the file, naming the place, once
// it has read it through. Values are noted while a ValueFaults lives: the project's reading, on
// its own thread and on the threads of the pool that read for it; there is one at a time.
class ValueFaults
{
    Q_DECLARE_TR_FUNCTIONS(ValueFaults)
public:
    ValueFaults();
    ~ValueFaults();
    ValueFaults(const ValueFaults&) = delete;
    ValueFaults& operator=(const ValueFaults&) = delete;

    // The attribute's value, of an element of the name, is no finite number.
    static void noteNoNumber(const QString& element, const char* attribute, const QString& value);
    // The attribute's value, of an element of the name, is no integer of the range it is read in.
    static void noteNoInteger(const QString& element, const char* attribute, const QString& value);
    // Some other value cannot stand for what it holds, for the reason given in words.
    static void note(const QString& fault);
    // The first one noted, in words; empty when there was none.
    QString first() const;

private:
    mutable std::mutex lock;
    QString found;
};
