/*
 * Parses the small Jet-style query language into a Query tree in two passes. tokenize reads the
 * whole source into a token list that ends with one End token. parseStatement then walks that list
 * by recursive descent: condition handles OR, conjunction handles AND, negation handles NOT, then
 * predicate, then operand. As a result, NOT binds tighter than AND, and AND tighter than OR. Every
 * error goes through fail, which reports kSyntaxError with a 1-based character position.
 */
#include "data/jetsql.h"

namespace data::jetsql {

namespace {

struct Token
{
    enum Kind { End, Identifier, Text, Number, Symbol };
    Kind kind = End;
    QString text; // identifier as written, text without quotes, symbol
    QVariant number;
    qsizetype position = 0;
    bool bracketed = false; // [name]: never a keyword
};

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c)
{
    // Marks are allowed after the first character, so a name with combining accents stays one
    // identifier.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

class Parser
{
public:
    Parser(const QString &source, DataError *error)
        : m_source(source), m_error(error)
    {
    }

    bool tokenize();
    bool parseStatement(Query *query);

private:
    // Clamped to the last token, which is End, so lookahead past the end yields End; this needs
    // tokenize to have succeeded, since an empty list has no last token.
    const Token &peek(int ahead = 0) const
    {
        const size_t i = qMin(m_pos + size_t(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    // Returns a copy and does not advance past End, so repeated takes at the end keep returning
    // it.
    Token take() { return m_pos + 1 < m_tokens.size() ? m_tokens[m_pos++] : m_tokens.back(); }
    bool isKeyword(const char *keyword, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        // A bracketed name is never a keyword, so [Order] or [Like] can name a column.
        return t.kind == Token::Identifier && !t.bracketed
               && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    bool acceptKeyword(const char *keyword)
    {
        if (!isKeyword(keyword))
            return false;
        ++m_pos;
        return true;
    }
    bool acceptSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            return false;
        ++m_pos;
        return true;
    }
    bool fail(const QString &what, qsizetype position);
    bool failHere(const QString &expected);
    bool isReserved(const Token &t) const;

    bool columnReference(QString *name);
    bool identifier(QString *name, const QString &what);
    bool condition(Expr *out);
    bool conjunction(Expr *out);
    bool negation(Expr *out);
    bool predicate(Expr *out);
    bool operand(Expr *out);

    QString m_source;
    DataError *m_error;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

// Writes the error only when the caller gave one; position is 0-based here and shown 1-based, so
// the first character reads as "at character 1".
bool Parser::fail(const QString &what, qsizetype position)
{
    if (m_error) {
        *m_error = makeError(kSyntaxError,
                             QStringLiteral("Syntax error in the query: %1 (at character %2).")
                                 .arg(what)
                                 .arg(position + 1));
    }
    return false;
}

bool Parser::failHere(const QString &expected)
{
    const Token &t = peek();
    QString found;
    switch (t.kind) {
    case Token::End:
        found = QStringLiteral("the end of the query");
        break;
    case Token::Text:
        found = QStringLiteral("quoted text");
        break;
    default:
        // Identifiers, numbers and symbols are quoted as written, cut to 40 characters, while
        // quoted text is not echoed.
        found = QStringLiteral("'%1'").arg(t.text.left(40));
        break;
    }
    return fail(QStringLiteral("expected %1 but found %2").arg(expected, found), t.position);
}

bool Parser::isReserved(const Token &t) const
{
    // Words that cannot be used as names unless bracketed; DISTINCT, DISTINCTROW and TOP are
    // absent here and are caught right after SELECT by parseStatement instead.
    static const char *const reserved[] = {"SELECT", "FROM", "WHERE", "ORDER", "BY", "ASC",
                                           "DESC", "AND", "OR", "NOT", "LIKE", "IS", "NULL"};
    if (t.kind != Token::Identifier || t.bracketed)
        return false;
    for (const char *word : reserved) {
        if (t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Parser::tokenize()
{
    const QString &s = m_source;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && s[i].isSpace())
            ++i;
        Token t;
        // The End token carries the source length as its position, so errors at the end point one
        // past the last character.
        t.position = i;
        if (i >= n) {
            m_tokens.push_back(t);
            return true;
        }
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Jet takes both quotes for text; a doubled quote stands for itself.
            const qsizetype start = i++;
            QString text;
            bool closed = false;
            while (i < n) {
                // 'it''s' yields it's; an unclosed quote is reported at its opening character.
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        text.append(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text.append(s[i++]);
            }
            if (!closed)
                return fail(QStringLiteral("the quoted text is not closed by a matching %1")
                                .arg(c == QLatin1Char('\'') ? QStringLiteral("apostrophe")
                                                           : QStringLiteral("quotation mark")),
                            start);
            t.kind = Token::Text;
            t.text = text;
        } else if (c == QLatin1Char('[')) {
            // Everything up to the next "]" is the name, spaces included, with no escape for "]"
            // itself; "[]" gives an empty name.
            const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return fail(QStringLiteral("a name in brackets is not closed by \"]\""), i);
            t.kind = Token::Identifier;
            t.bracketed = true;
            t.text = s.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (isIdentifierStart(c)) {
            const qsizetype start = i;
            while (i < n && isIdentifierPart(s[i]))
                ++i;
            t.kind = Token::Identifier;
            t.text = s.mid(start, i - start);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            const qsizetype start = i;
            bool real = false;
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                real = true;
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // An exponent counts only when digits follow the "e" and its optional sign; in "2e"
            // the number is 2 and "e" becomes the next identifier.
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    real = true;
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            const QString digits = s.mid(start, i - start);
            bool ok = false;
            t.kind = Token::Number;
            t.text = digits;
            // Integers become qlonglong; one too large for it, such as twenty nines, falls back to
            // a double, and reals are always doubles.
            if (!real) {
                const qlonglong v = digits.toLongLong(&ok);
                if (ok)
                    t.number = v;
            }
            if (!ok) {
                const double v = digits.toDouble(&ok);
                if (!ok)
                    return fail(QStringLiteral("'%1' is not a number").arg(digits), start);
                t.number = v;
            }
        } else {
            // Two-character operators come first, so "<=" is not read as "<" and "=".
            static const char *const symbols[] = {"<>", "<=", ">=", "!=", "=", "<",
                                                  ">",  ",",  "(",  ")",  "*", ";", "."};
            bool found = false;
            for (const char *symbol : symbols) {
                const QLatin1String sym(symbol);
                if (QStringView(s).mid(i).startsWith(sym)) {
                    t.kind = Token::Symbol;
                    t.text = sym;
                    i += sym.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                return fail(QStringLiteral("the character '%1' is not allowed here").arg(c), i);
        }
        m_tokens.push_back(t);
    }
}

bool Parser::identifier(QString *name, const QString &what)
{
    const Token &t = peek();
    // Reserved words are refused here, so "SELECT FROM" reports a missing name instead of taking
    // FROM as a column.
    if (t.kind != Token::Identifier || isReserved(t))
        return failHere(what);
    *name = take().text;
    return true;
}

bool Parser::columnReference(QString *name)
{
    if (!identifier(name, QStringLiteral("a column name")))
        return false;
    // Only the column part is kept: "t.name" leaves name as "name".
    if (acceptSymbol(".")) { // table.column: the table is checked by the caller's FROM
        if (!identifier(name, QStringLiteral("a column name after \".\"")))
            return false;
    }
    return true;
}

bool Parser::parseStatement(Query *query)
{
    // A source without SELECT is read as a bare table name, and nothing but an optional ";" may
    // follow it.
    if (!isKeyword("SELECT")) {
        // A bare table name, optionally followed by ";".
        if (!identifier(&query->table, QStringLiteral("a table name or SELECT")))
            return false;
        acceptSymbol(";");
        if (peek().kind != Token::End)
            return failHere(QStringLiteral("the end of the query after the table name"));
        return true;
    }
    take();
    // These words are refused by name, so the message says what is not supported rather than that
    // a column name was expected.
    if (isKeyword("DISTINCT") || isKeyword("DISTINCTROW") || isKeyword("TOP"))
        return fail(QStringLiteral("%1 is not supported").arg(peek().text.toUpper()),
                    peek().position);
    // "*" leaves columns empty, which Query documents as meaning all columns.
    if (!acceptSymbol("*")) {
        do {
            QString column;
            if (!columnReference(&column))
                return false;
            query->columns.append(column);
        } while (acceptSymbol(","));
    }
    if (!acceptKeyword("FROM"))
        return failHere(QStringLiteral("FROM"));
    if (!identifier(&query->table, QStringLiteral("a table name")))
        return false;
    if (acceptKeyword("WHERE")) {
        // hasWhere tells a real condition apart from the default Expr, whose kind is Null.
        query->hasWhere = true;
        if (!condition(&query->where))
            return false;
    }
    if (acceptKeyword("ORDER")) {
        if (!acceptKeyword("BY"))
            return failHere(QStringLiteral("BY after ORDER"));
        do {
            OrderKey key;
            if (!columnReference(&key.column))
                return false;
            // ASC is optional and is only consumed; descending stays false.
            if (acceptKeyword("DESC"))
                key.descending = true;
            else
                acceptKeyword("ASC");
            query->order.push_back(key);
        } while (acceptSymbol(","));
    }
    acceptSymbol(";");
    if (peek().kind != Token::End)
        return failHere(QStringLiteral("the end of the query"));
    return true;
}

bool Parser::condition(Expr *out)
{
    Expr left;
    if (!conjunction(&left))
        return false;
    // Builds a left-leaning tree: "a OR b OR c" becomes Or(Or(a, b), c).
    while (acceptKeyword("OR")) {
        Expr right;
        if (!conjunction(&right))
            return false;
        Expr both;
        both.kind = Expr::Or;
        both.children.push_back(std::move(left));
        both.children.push_back(std::move(right));
        left = std::move(both);
    }
    *out = std::move(left);
    return true;
}

bool Parser::conjunction(Expr *out)
{
    Expr left;
    if (!negation(&left))
        return false;
    while (acceptKeyword("AND")) {
        Expr right;
        if (!negation(&right))
            return false;
        Expr both;
        both.kind = Expr::And;
        both.children.push_back(std::move(left));
        both.children.push_back(std::move(right));
        left = std::move(both);
    }
    *out = std::move(left);
    return true;
}

bool Parser::negation(Expr *out)
{
    // NOT applies only to the next negation, so "NOT a = 1 AND b = 2" becomes And(Not(a = 1), b =
    // 2), and NOT may repeat.
    if (acceptKeyword("NOT")) {
        Expr inner;
        if (!negation(&inner))
            return false;
        out->kind = Expr::Not;
        out->children.push_back(std::move(inner));
        return true;
    }
    return predicate(out);
}

bool Parser::predicate(Expr *out)
{
    // Parentheses only group and add no node to the tree.
    if (acceptSymbol("(")) {
        if (!condition(out))
            return false;
        if (!acceptSymbol(")"))
            return failHere(QStringLiteral("\")\""));
        return true;
    }
    Expr left;
    if (!operand(&left))
        return false;
    // NOT LIKE needs two tokens of lookahead; a NOT here that is not followed by LIKE ends up in
    // failHere.
    if (isKeyword("LIKE") || (isKeyword("NOT") && isKeyword("LIKE", 1))) {
        const bool negated = acceptKeyword("NOT");
        take();
        Expr pattern;
        if (!operand(&pattern))
            return false;
        out->kind = negated ? Expr::NotLike : Expr::Like;
        out->children.push_back(std::move(left));
        out->children.push_back(std::move(pattern));
        return true;
    }
    if (acceptKeyword("IS")) {
        const bool negated = acceptKeyword("NOT");
        if (!acceptKeyword("NULL"))
            return failHere(QStringLiteral("NULL after IS"));
        out->kind = negated ? Expr::IsNotNull : Expr::IsNull;
        out->children.push_back(std::move(left));
        return true;
    }
    // The tokenizer already reads "<=" and ">=" as single symbols, so the order of this list does
    // not matter.
    static const char *const comparisons[] = {"=", "<>", "!=", "<", "<=", ">", ">="};
    for (const char *op : comparisons) {
        if (isSymbol(op)) {
            take();
            Expr right;
            if (!operand(&right))
                return false;
            out->kind = Expr::Compare;
            // "!=" is stored as "<>", so Compare nodes carry one spelling of inequality.
            out->name = QLatin1String(op) == QLatin1String("!=") ? QStringLiteral("<>")
                                                                  : QString::fromLatin1(op);
            out->children.push_back(std::move(left));
            out->children.push_back(std::move(right));
            return true;
        }
    }
    return failHere(QStringLiteral("LIKE, IS or a comparison"));
}

bool Parser::operand(Expr *out)
{
    const Token &t = peek();
    switch (t.kind) {
    case Token::Text:
    case Token::Number:
        out->kind = Expr::Literal;
        // Literals keep their type in value: a QString, a qlonglong or a double.
        out->value = t.kind == Token::Text ? QVariant(t.text) : t.number;
        take();
        return true;
    case Token::Identifier:
        // NULL is the only keyword accepted as an operand; any other reserved word fails in
        // columnReference.
        if (isKeyword("NULL")) {
            take();
            out->kind = Expr::Null;
            return true;
        }
        out->kind = Expr::Column;
        return columnReference(&out->name);
    default:
        return failHere(QStringLiteral("a column name, quoted text or a number"));
    }
}

} // namespace

bool parse(const QString &source, Query *query, DataError *error)
{
    Parser parser(source, error);
    // The result is built separately and moved into query only on success, so a failed parse
    // leaves query unchanged.
    Query result;
    if (!parser.tokenize() || !parser.parseStatement(&result))
        return false;
    *query = std::move(result);
    return true;
}

} // namespace data::jetsql
