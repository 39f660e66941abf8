#pragma once

// Internal to data/: the statements OpenRecordset accepts, parsed into a small
// tree. Names are kept as written; database.cpp resolves them against the file.

#include "data/dataerror.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace data::jetsql {

struct Expr
{
    enum Kind { Column, Literal, Null, Like, NotLike, Compare, IsNull, IsNotNull, And, Or, Not };
    Kind kind = Null;
    QString name;  // Column: the column; Compare: the operator (=, <>, <, <=, >, >=)
    QVariant value; // Literal: text, integer or real
    std::vector<Expr> children;
};

struct OrderKey
{
    QString column;
    bool descending = false;
};

struct Query
{
    QString table;
    QStringList columns; // empty for "*"
    bool hasWhere = false;
    Expr where;
    std::vector<OrderKey> order;
};

// Parses `source`: either a bare table name or
//   SELECT <* | column, ...> FROM <table> [WHERE <condition>] [ORDER BY <column> [ASC|DESC], ...] [;]
// Keywords in any case, blanks anywhere between tokens, '' for an apostrophe in
// quoted text. Fails with kSyntaxError and a text that says what is wrong where.
bool parse(const QString &source, Query *query, DataError *error);

} // namespace data::jetsql
