#pragma once

// The one place that names the dictionary file, its tables and their columns.
namespace data {

inline constexpr char kDatabaseFile[] = "TERVAK.mdb";

inline constexpr char kWordTable[] = "TERVAK";
inline constexpr char kEnglishColumn[] = "FJALETNEANGLISHT";
inline constexpr char kAlbanianColumn[] = "FJALETNESHQIP";

inline constexpr char kLessonTable[] = "MESIMET";
inline constexpr char kTitleColumn[] = "TITULLI";
inline constexpr char kLessonColumn[] = "MESIMI";

// Longest text the word boxes and the lesson title box accept.
inline constexpr int kWordMaxLength = 50;
inline constexpr int kTitleMaxLength = 50;

} // namespace data
