#pragma once

#include <QList>
#include <QPair>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <functional>

// One line of a G-code program as Vantrell understands it: the text as loaded, its words as
// letter/value pairs, its comments, the JavaScript expressions written in square brackets (each
// replaced by the placeholder word E<n>) and the problems found while checking the words.
// The line is parsed once, in the constructor; the parser never rejects a line, it records what
// it cannot accept as error texts.
//
// A "(" opens a comment wherever it stands: what it does not close is comment to the end of the
// line, like the text after a ";". Words whose letter the parser does not know are kept (and
// sent as written) with an error text, so that the controller answers them.
//
// A loaded program keeps one record per line, so the record is kept small: the words are held
// as one string of letter+value tokens run together (a token letter never occurs inside a value,
// so the tokens can be told apart again), which for most lines is the line's own text, and the
// rarely filled lists live in a shared block that most lines do not have. Copies behave as deep
// copies.
class GcodeLineData
{
public:
    using Word = QPair<QString, QString>;

    GcodeLineData();
    explicit GcodeLineData(const QString& line);
    GcodeLineData(const GcodeLineData& other);
    GcodeLineData(GcodeLineData&& other) noexcept;
    GcodeLineData& operator=(const GcodeLineData& other);
    GcodeLineData& operator=(GcodeLineData&& other) noexcept;
    ~GcodeLineData();

    QList<Word> getWords() const;
    QStringList getComments() const;
    QStringList getErrors() const;
    QStringList getToolTips() const;
    QString getText() const { return text; }
    // The line holds a placeholder word: letter E with a numeric value.
    bool hasExpression() const;
    // The line contains a "$".
    bool isSettingsLine() const;
    // The n-th expression with its brackets; empty when there is no such expression.
    QString getExpression(int n) const;
    int expressionCount() const;
    bool hasWord(const QString& letter, const QString& value) const;
    // Whether some word has the letter; value (when given) receives the first such word's value.
    bool findWord(QChar letter, QString* value = nullptr) const;
    // The index (in getWords order) of the first M word that the controller reads as M6
    // (GRBL::mCommand: "M06", "M6.0" and "M 6" are M6); -1 if none.
    int toolChangeWord() const;

    void setToolTips(const QStringList& tips);

    // The highlighted form: one HTML span per word and per comment, texts escaped.
    QString toHtml() const;
    // The words to send, run together, expression placeholders left in; N words and comments
    // are never sent. The word with the index skippedWord (see toolChangeWord) is left out.
    QString toRawSendText(int skippedWord = -1) const;
    // The length of the send form, each expression counted with its text: what a line takes of
    // the controller's line buffer once its comments and blanks are gone. 0: nothing to send.
    int sendLength() const;
    // Evaluates one expression (its brackets included) and returns its value as text; ok
    // becomes false when the evaluation was broken off. The job messages pass the hub's script
    // interpreter (AdvancedGcodeInterpreter::evaluateExpression).
    using Evaluator = std::function<QString(const QString& expression, bool* ok)>;
    // The send form with each placeholder replaced by the value of its expression, evaluated now.
    // A placeholder that yields nothing where it is the value of the letter before it (X[...]),
    // an evaluation that was broken off and an E word that names no expression make the line
    // unfit to send: the result is then empty and failedExpression (when given) receives the
    // text of the expression (or of the E word) that failed. skippedWord as for toRawSendText.
    QString toSendText(const Evaluator& evaluate, QString* failedExpression = nullptr,
                       int skippedWord = -1) const;

    // The line without its comments: parenthesised texts that hold no parenthesis, innermost
    // first, then the rest of the line from a "(" left open or a ";". comments (when given)
    // receives each removed comment with its delimiters, in the order removed.
    static QString removeComments(const QString& line, QStringList* comments = nullptr);

private:
    struct Details;

    void parse(const QString& line);
    static QString extractExpressions(const QString& line, QStringList& expressions);
    Details& details();
    // The send form; placeholders are evaluated when evaluate is given, else kept.
    QString sendText(const Evaluator* evaluate, QString* failedExpression, int skippedWord) const;

    // Calls f(index, letter, value) for every word in line order until f returns false.
    template<typename F>
    void forEachWord(F f) const;

    QString text;
    // The stored tokens run together; the "$" token, when present, is kept at the end. Shares
    // text when the line is upper case and its blanks stand only before token letters.
    QString words;
    QSharedDataPointer<Details> extra;
};

Q_DECLARE_TYPEINFO(GcodeLineData, Q_MOVABLE_TYPE);
