#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using J = nlohmann::json;

// Every JSON read past the house's reader is named, whatever its type is called; the house's reader passes.
auto A(const std::string& t) { return nlohmann::json::parse(t); }
auto B(const std::string& t) { return Json::parse(t, nullptr, false); }
auto C(const std::string& t) { return J::parse(t); }
bool D(const std::string& t) { return nlohmann::json::accept(t); }
auto E() { return "{\"a\": 1}"_json; }
auto F(const std::string& t) { return qv::text::LeJsonExterno(t, "A resposta"); }
auto G(const std::string& t) { return qv::data::Currency::Parse(t); }
