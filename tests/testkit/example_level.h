#pragma once
// The level of the format's own example: one path on the standard grid, written as the game
// writes it.

#include <string>

namespace testkit {

inline const std::string kOnePathLevel =
    R"({"g":0,"f":0,"c":0,"d":{"x":19,"y":15},"r":[40,41,42],"rt":[],"rn":[],"mm":2,"mt":[],)"
    R"("rs":[40,41,42],"l":[],"h":[60],"s":[{"s":[40],"f":[42],"c":0,"r":[]}],"u":[],"p":[],)"
    R"("m":[],"t":[],"a":null,"n":"level"})";

}  // namespace testkit
