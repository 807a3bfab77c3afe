#pragma once
// The records of the app-information table: one per object of the "TavoAppInfo" JSON resource.

#include <string>
#include <vector>

namespace tavo::vmxapp {

struct InformationCellContent {
    int index = 0;  // position of the object in the resource's array
    std::string name;
    std::string section;  // for a row: the name of its section
    int order = 0;        // sort key within its list, ascending
    std::string type;     // "section" for a section; in the section "app": "all", "ipad" or "iphone"
    std::string text;
    std::string detail;
    std::string browse;
    std::string scheme;
    int appid = 0;
    std::string link;
    std::string icon;
};

struct InformationTableContent {
    std::vector<InformationCellContent> Sections;               // sorted by order
    std::vector<std::vector<InformationCellContent>> Contents;  // the rows of each section, same order
};

}  // namespace tavo::vmxapp
