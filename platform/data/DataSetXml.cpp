// The dataset's XML file form. Only this program reads these files (the cached auxiliary tables),
// so the layout is our own: field definitions under METADATA, one ROW per record whose attribute
// "fN" holds field N as text (absent = Null) or "bN" holds it Base64-encoded when the text
// cannot travel in XML (control characters, invalid UTF-8) or the field is a blob.

#include "platform/data/DataSet.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstdio>
#include <memory>

#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"

namespace qv::data {

namespace detail_dsxml {

constexpr const char* kVersao = "1";

std::string ParaTexto(TFieldType tipo, const Variant& v) {
  switch (tipo) {
    case ftBoolean: return v.AsBool() ? "1" : "0";
    case ftFloat: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", v.AsDouble());
      return buf;
    }
    case ftCurrency: return v.AsCurrency().ToString();
    case ftDate: return v.AsDate().ToIso();
    case ftTime: return v.AsTime().ToStringMs();
    case ftDateTime:
    case ftTimeStamp: return v.AsDateTime().ToIso();
    default: return v.AsString();
  }
}

[[noreturn]] void Corrompido(const std::string& origem, const std::string& motivo) {
  throw DataError("Arquivo de dados inválido" + (origem.empty() ? std::string() : " '" + origem + "'") + ": " + motivo);
}

Variant DeTexto(const FieldDef& def, const std::string& t, const std::string& origem) {
  auto falha = [&]() -> Variant { Corrompido(origem, "valor '" + t + "' inválido para o campo " + def.Name); };
  switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: {
      auto i = ParseInteiro(t);
      return i ? Variant(*i) : falha();
    }
    case ftBoolean:
      if (t == "1") return true;
      if (t == "0") return false;
      return falha();
    case ftFloat: {
      char* fim = nullptr;
      const double d = std::strtod(t.c_str(), &fim);
      return (fim != t.c_str() && *fim == '\0') ? Variant(d) : falha();
    }
    case ftCurrency: {
      auto c = Currency::Parse(t);
      return c ? Variant(*c) : falha();
    }
    case ftDate: {
      auto d = Date::Parse(t);
      return d ? Variant(*d) : falha();
    }
    case ftTime: {
      auto h = Time::Parse(t);
      return h ? Variant(*h) : falha();
    }
    case ftDateTime:
    case ftTimeStamp: {
      auto dt = DateTime::Parse(t);
      return dt ? Variant(*dt) : falha();
    }
    case ftBlob: return Bytes{t};
    default: return t;
  }
}

struct XmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

std::string Atributo(xmlNode* n, const char* nome) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

bool TemAtributo(xmlNode* n, const char* nome) {
  return xmlHasProp(n, reinterpret_cast<const xmlChar*>(nome)) != nullptr;
}

bool Nome(xmlNode* n, const char* nome) {
  return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0;
}

xmlNode* Filho(xmlNode* pai, const char* nome) {
  for (xmlNode* c = pai->children; c; c = c->next)
    if (Nome(c, nome)) return c;
  return nullptr;
}

}  // namespace detail_dsxml

namespace detail_dsxml {

// Appends `s` as attribute text, in the form these files have always had: markup and white space
// escaped, the rest as it is. False, with `out` as it was, when the text is not valid UTF-8 or holds
// a control character: such a value goes in Base64.
bool AcrescentaTexto(std::string& out, std::string_view s) {
  const std::size_t inicio = out.size();
  std::size_t trecho = 0;  // start of the run of bytes that go as they are
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t n = utf8::ValidSequenceLength(s, i);
      if (n == 0) {
        out.resize(inicio);
        return false;
      }
      i += n;
      continue;
    }
    const char* escape = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;"
                       : c == '\n' ? "&#10;" : c == '\r' ? "&#13;" : c == '\t' ? "&#9;" : nullptr;
    if (!escape && c >= 0x20) {
      ++i;
      continue;
    }
    if (!escape) {
      out.resize(inicio);
      return false;
    }
    out.append(s.data() + trecho, i - trecho);
    out += escape;
    trecho = ++i;
  }
  out.append(s.data() + trecho, s.size() - trecho);
  return true;
}

void EscreveAtributo(std::string& out, std::string_view nome, std::string_view valor) {
  out += ' ';
  out += nome;
  out += "=\"";
  if (!AcrescentaTexto(out, valor)) throw DataError("Texto inválido para o XML do dataset: " + std::string(nome));
  out += '"';
}

}  // namespace detail_dsxml

// Written straight as text: the file's form is fixed and simple, and a writer that checks every
// call cost more than the rest of saving a 10,000-row table.
std::string DataSet::SaveToXml() const {
  using namespace detail_dsxml;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET";
  EscreveAtributo(out, "Version", kVersao);
  out += "><METADATA>";
  out += defs_.empty() ? "<FIELDS/>" : "<FIELDS>";
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    const FieldDef& d = defs_[i];
    out += "<FIELD";
    EscreveAtributo(out, "attrname", d.Name);
    EscreveAtributo(out, "fieldtype", FieldTypeName(d.DataType));
    if (d.Size > 0) EscreveAtributo(out, "WIDTH", std::to_string(d.Size));
    if (d.Required) EscreveAtributo(out, "required", "1");
    if (d.Kind != FieldKind::Data) EscreveAtributo(out, "kind", d.Kind == FieldKind::Calculated ? "calculated" : "internal");
    if (i < campos_.size()) {
      const Field& f = *campos_[i];
      if (f.DisplayLabel != d.Name) EscreveAtributo(out, "label", f.DisplayLabel);
      if (!f.EditMask.empty()) EscreveAtributo(out, "mask", f.EditMask);
      if (!f.DisplayFormat.empty()) EscreveAtributo(out, "format", f.DisplayFormat);
      if (f.Currency) EscreveAtributo(out, "currency", "1");
      if (f.Tag != 0) EscreveAtributo(out, "tag", std::to_string(f.Tag));
      if (!f.Visible) EscreveAtributo(out, "visible", "0");
    }
    out += "/>";
  }
  if (!defs_.empty()) out += "</FIELDS>";
  out += "</METADATA>";
  out += linhas_.empty() ? "<ROWDATA/>" : "<ROWDATA>";
  for (const auto& linha : linhas_) {
    out += "<ROW";
    for (std::size_t i = 0; i < linha.size() && i < defs_.size(); ++i) {
      if (linha[i].IsEmptyOrNull()) continue;
      // Text values are written from where they are; only the other types are turned into text.
      const TFieldType tipo = defs_[i].DataType;
      const std::string* proprio = IsTexto(tipo) || tipo == ftBlob ? linha[i].Get<std::string>() : nullptr;
      std::string convertido;
      if (!proprio) convertido = ParaTexto(tipo, linha[i]);
      const std::string_view texto = proprio ? std::string_view(*proprio) : std::string_view(convertido);
      char numero[24];
      const char* fimNumero = std::to_chars(numero, numero + sizeof numero, i).ptr;
      const std::string_view indice(numero, static_cast<std::size_t>(fimNumero - numero));
      if (tipo != ftBlob) {
        const std::size_t antes = out.size();
        out += " f";
        out += indice;
        out += "=\"";
        if (AcrescentaTexto(out, texto)) {
          out += '"';
          continue;
        }
        out.resize(antes);
      }
      out += " b";
      out += indice;
      out += "=\"";
      out += base64::Encode(texto);
      out += '"';
    }
    out += "/>";
  }
  if (!linhas_.empty()) out += "</ROWDATA>";
  out += "</DATAPACKET>\n";
  return out;
}

namespace detail_dsxml {

void Carrega(DataSet& destino, std::string_view xml, const std::string& origem) {
  if (xml.empty()) Corrompido(origem, "arquivo vazio");
  std::unique_ptr<xmlDoc, XmlDocFree> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    std::string motivo = e && e->message ? e->message : "XML malformado";
    while (!motivo.empty() && (motivo.back() == '\n' || motivo.back() == ' ')) motivo.pop_back();
    Corrompido(origem, motivo);
  }
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (!raiz || !Nome(raiz, "DATAPACKET")) Corrompido(origem, "elemento DATAPACKET ausente");
  xmlNode* meta = Filho(raiz, "METADATA");
  xmlNode* campos = meta ? Filho(meta, "FIELDS") : nullptr;
  xmlNode* dados = Filho(raiz, "ROWDATA");
  if (!campos || !dados) Corrompido(origem, "METADATA ou ROWDATA ausente");

  struct Apresentacao {
    std::string label, mask, format;
    bool currency = false;
    int tag = 0;
    bool visible = true;
  };
  std::vector<Apresentacao> apresentacao;
  for (xmlNode* f = campos->children; f; f = f->next) {
    if (!Nome(f, "FIELD")) continue;
    const std::string nome = Atributo(f, "attrname");
    const auto tipo = FieldTypeFromName(Atributo(f, "fieldtype"));
    if (nome.empty() || !tipo) Corrompido(origem, "definição de campo inválida");
    int size = 0;
    if (TemAtributo(f, "WIDTH")) {
      auto w = ParseInteiro(Atributo(f, "WIDTH"));
      if (!w || *w < 0 || *w > 1000000) Corrompido(origem, "tamanho inválido no campo " + nome);
      size = static_cast<int>(*w);
    }
    FieldDef& d = destino.AddFieldDef(nome, *tipo, size, Atributo(f, "required") == "1");
    const std::string kind = Atributo(f, "kind");
    d.Kind = kind == "calculated" ? FieldKind::Calculated : kind == "internal" ? FieldKind::Internal : FieldKind::Data;
    Apresentacao a;
    a.label = TemAtributo(f, "label") ? Atributo(f, "label") : nome;
    a.mask = Atributo(f, "mask");
    a.format = Atributo(f, "format");
    a.currency = Atributo(f, "currency") == "1";
    if (TemAtributo(f, "tag")) {
      auto t = ParseInteiro(Atributo(f, "tag"));
      if (!t) Corrompido(origem, "tag inválida no campo " + nome);
      a.tag = static_cast<int>(*t);
    }
    a.visible = Atributo(f, "visible") != "0";
    apresentacao.push_back(std::move(a));
  }
  if (apresentacao.empty()) Corrompido(origem, "nenhum campo definido");
  destino.CreateDataSet();
  for (int i = 0; i < destino.FieldCount(); ++i) {
    Field& f = destino.Fields(i);
    const auto& a = apresentacao[static_cast<std::size_t>(i)];
    f.DisplayLabel = a.label;
    f.EditMask = a.mask;
    f.DisplayFormat = a.format;
    f.Currency = a.currency;
    f.Tag = a.tag;
    f.Visible = a.visible;
  }
  const auto& defs = destino.FieldDefs();
  std::vector<std::vector<Variant>> linhas;
  for (xmlNode* r = dados->children; r; r = r->next) {
    if (!Nome(r, "ROW")) continue;
    const std::string numero = std::to_string(linhas.size() + 1);
    std::vector<Variant> linha(defs.size(), Variant::Null());
    for (xmlAttr* a = r->properties; a; a = a->next) {
      const std::string nome(reinterpret_cast<const char*>(a->name));
      auto idx = nome.size() > 1 ? ParseInteiro(nome.substr(1)) : std::nullopt;
      if ((nome[0] != 'f' && nome[0] != 'b') || !idx || *idx < 0 || *idx >= static_cast<std::int64_t>(defs.size()))
        Corrompido(origem, "atributo '" + nome + "' inesperado na linha " + numero);
      std::string texto = Atributo(r, nome.c_str());
      if (nome[0] == 'b') {
        auto bruto = base64::Decode(texto);
        if (!bruto) Corrompido(origem, "Base64 inválido na linha " + numero);
        texto = std::move(*bruto);
      }
      const auto i = static_cast<std::size_t>(*idx);
      linha[i] = DeTexto(defs[i], texto, origem);
    }
    linhas.push_back(std::move(linha));
  }
  // Required fields are checked as the rows go in; a file may hold them empty only if it is corrupt.
  try {
    destino.AppendRecords(std::move(linhas));
  } catch (const DataError& e) {
    Corrompido(origem, e.what());
  }
  destino.First();
}

}  // namespace detail_dsxml

void DataSet::LoadFromXml(std::string_view xml) {
  DataSet novo;
  detail_dsxml::Carrega(novo, xml, std::string());
  Adota(novo);
}

void DataSet::Adota(DataSet& novo) {
  Close();
  defs_ = std::move(novo.defs_);
  campos_ = std::move(novo.campos_);
  for (auto& f : campos_) f->ds_ = this;
  IndexaCampos();
  novo.nomes_.clear();  // its fields are this dataset's now
  linhas_ = std::move(novo.linhas_);
  MudaEstado(DataSetState::dsBrowse);
  Reconstroi(-1);
  First();
  Notifica(&DataSetObserver::DataSetChanged);
}

void DataSet::SaveToFile(const std::filesystem::path& arquivo) const {
  // Written whole or not at all, so a crash never leaves a half-written cache file.
  if (!qv::text::GravaInteiro(arquivo, SaveToXml()))
    throw DataError("Não foi possível gravar o arquivo '" + arquivo.string() + "'");
}

void DataSet::LoadFromFile(const std::filesystem::path& arquivo) {
  const auto xml = qv::text::LeArquivo(arquivo);
  if (!xml) throw DataError("Não foi possível abrir o arquivo '" + arquivo.string() + "'");
  DataSet novo;
  detail_dsxml::Carrega(novo, *xml, arquivo.string());
  Adota(novo);
}

}  // namespace qv::data
