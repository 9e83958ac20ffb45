// The dataset's XML file form. Only this program reads these files (the cached auxiliary tables),
// so the layout is our own: field definitions under METADATA, one ROW per record whose attribute
// "fN" holds field N as text (absent = Null) or "bN" holds it Base64-encoded when the text
// cannot travel in XML (control characters, invalid UTF-8) or the field is a blob.

#include "platform/data/DataSet.h"


#include <charconv>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Descompactar.h"
#include "platform/text/Numero.h"
#include "platform/text/XmlExterno.h"

namespace qv::data {

namespace detail_dsxml {

constexpr const char* kVersao = "1";

std::string ParaTexto(TFieldType tipo, const Variant& v) {
  switch (tipo) {
    case ftBoolean: return v.AsBool() ? "1" : "0";
    case ftFloat: return qv::text::NumeroExato(v.AsDouble());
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

Variant DeTexto(const FieldDef& def, std::string_view t, const std::string& origem) {
  auto falha = [&]() -> Variant { Corrompido(origem, "valor '" + std::string(t) + "' inválido para o campo " + def.Name); };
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
      // Files written before every number went through the one helper may carry the decimal comma of the
      // locale they were written under; a float field has no grouping, so a lone comma is the separator.
      auto d = qv::text::LeNumero(t);
      if (!d && t.find(',') != std::string_view::npos && t.find('.') == std::string_view::npos) {
        std::string ponto(t);
        ponto[ponto.find(',')] = '.';
        d = qv::text::LeNumero(ponto);
      }
      return d ? Variant(*d) : falha();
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
    case ftBlob: return Bytes{std::string(t)};
    default: return std::string(t);
  }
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
      if (f.Decimais != 0) EscreveAtributo(out, "decimals", std::to_string(f.Decimais));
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

// The file is read as it is parsed, element by element, without a tree: a tree of a 10,000-row
// table cost several times the parsing itself, to build and then to free. Only the places the
// file's form gives are looked at (the first METADATA's first FIELDS, the first ROWDATA); anything
// else in the file is passed over.
class Leitura final : public qv::text::FluxoXml::Eventos {
 public:
  using Atributos = std::span<const qv::text::FluxoXml::Atributo>;
  Leitura(DataSet& destino, const std::string& origem) : destino_(destino), origem_(origem) {}

  void Inicio(std::string_view nome, std::string_view, std::string_view, Atributos atributos) override {
    Abre(nome, atributos);
  }
  void Fim(std::string_view) override { Fecha(); }
  void Texto(std::string_view) override {}

  // What the file held, once the parser is done with it.
  void Conclui() {
    if (!raiz_) Corrompido(origem_, "elemento DATAPACKET ausente");
    if (!camposLidos_ || !dadosLidos_) Corrompido(origem_, "METADATA ou ROWDATA ausente");
    // Required fields are checked as the rows go in; a file may hold them empty only if it is corrupt.
    try {
      destino_.AppendRecords(std::move(linhas_));
    } catch (const DataError& e) {
      Corrompido(origem_, e.what());
    }
    destino_.First();
  }

 private:
  // Where the reading is: each open element's place, what matters of it.
  enum class Lugar { Outro, Raiz, Metadata, Fields, Rowdata };

  struct Apresentacao {
    std::string label, mask, format;
    bool currency = false;
    int decimais = 0;
    int tag = 0;
    bool visible = true;
  };

  void Abre(std::string_view nome, Atributos atributos) {
    const Lugar pai = pilha_.empty() ? Lugar::Outro : pilha_.back();
    Lugar lugar = Lugar::Outro;
    if (pilha_.empty()) {
      if (nome != "DATAPACKET") Corrompido(origem_, "elemento DATAPACKET ausente");
      raiz_ = true;
      lugar = Lugar::Raiz;
    } else if (pai == Lugar::Raiz && !metadataVisto_ && nome == "METADATA") {
      metadataVisto_ = true;
      lugar = Lugar::Metadata;
    } else if (pai == Lugar::Raiz && !dadosVistos_ && nome == "ROWDATA") {
      dadosVistos_ = true;
      // The rows are read against the fields, which the file gives first.
      if (!camposLidos_) Corrompido(origem_, "METADATA ou ROWDATA ausente");
      lugar = Lugar::Rowdata;
    } else if (pai == Lugar::Metadata && !camposVistos_ && nome == "FIELDS") {
      camposVistos_ = true;
      lugar = Lugar::Fields;
    } else if (pai == Lugar::Fields && nome == "FIELD") {
      Campo(atributos);
    } else if (pai == Lugar::Rowdata && nome == "ROW") {
      Linha(atributos);
    }
    pilha_.push_back(lugar);
  }

  void Fecha() {
    const Lugar lugar = pilha_.back();
    pilha_.pop_back();
    if (lugar == Lugar::Fields) Campos();
    if (lugar == Lugar::Rowdata) dadosLidos_ = true;
  }

  // A FIELD's attributes, each where the table below puts it.
  struct AtributosCampo {
    std::optional<std::string> nome, tipo, width, required, kind, label, mask, format, currency, decimals, tag, visible;
  };
  using Membro = std::optional<std::string> AtributosCampo::*;
  static constexpr std::pair<std::string_view, Membro> kAtributosCampo[] = {
      {"attrname", &AtributosCampo::nome},   {"fieldtype", &AtributosCampo::tipo},
      {"WIDTH", &AtributosCampo::width},     {"required", &AtributosCampo::required},
      {"kind", &AtributosCampo::kind},       {"label", &AtributosCampo::label},
      {"mask", &AtributosCampo::mask},       {"format", &AtributosCampo::format},
      {"currency", &AtributosCampo::currency}, {"decimals", &AtributosCampo::decimals},
      {"tag", &AtributosCampo::tag},         {"visible", &AtributosCampo::visible},
  };

  void Campo(Atributos a) {
    AtributosCampo lidos;
    for (const auto& atributo : a)
      for (const auto& [nome, membro] : kAtributosCampo)
        if (nome == atributo.local) lidos.*membro = std::string(atributo.valor);
    auto& [nome, tipo, width, required, kind, label, mask, format, currency, decimals, tag, visible] = lidos;
    const std::string nomeCampo = nome.value_or("");
    const auto tipoCampo = FieldTypeFromName(tipo.value_or(""));
    if (nomeCampo.empty() || !tipoCampo) Corrompido(origem_, "definição de campo inválida");
    int size = 0;
    if (width) {
      auto w = ParseInteiro(*width);
      if (!w || *w < 0 || *w > 1000000) Corrompido(origem_, "tamanho inválido no campo " + nomeCampo);
      size = static_cast<int>(*w);
    }
    FieldDef& d = destino_.AddFieldDef(nomeCampo, *tipoCampo, size, required.value_or("") == "1");
    const std::string k = kind.value_or("");
    d.Kind = k == "calculated" ? FieldKind::Calculated : k == "internal" ? FieldKind::Internal : FieldKind::Data;
    Apresentacao ap;
    ap.label = label ? *label : nomeCampo;
    ap.mask = mask.value_or("");
    ap.format = format.value_or("");
    ap.currency = currency.value_or("") == "1";
    if (decimals) {
      auto c = ParseInteiro(*decimals);
      if (!c || *c < 0 || *c > 10) Corrompido(origem_, "casas decimais inválidas no campo " + nomeCampo);
      ap.decimais = static_cast<int>(*c);
    }
    if (tag) {
      auto t = ParseInteiro(*tag);
      if (!t) Corrompido(origem_, "tag inválida no campo " + nomeCampo);
      ap.tag = static_cast<int>(*t);
    }
    ap.visible = visible.value_or("") != "0";
    apresentacao_.push_back(std::move(ap));
  }

  void Campos() {
    if (apresentacao_.empty()) Corrompido(origem_, "nenhum campo definido");
    destino_.CreateDataSet();
    for (int i = 0; i < destino_.FieldCount(); ++i) {
      Field& f = destino_.Fields(i);
      auto& a = apresentacao_[static_cast<std::size_t>(i)];
      f.DisplayLabel = std::move(a.label);
      f.EditMask = std::move(a.mask);
      f.DisplayFormat = std::move(a.format);
      f.Currency = a.currency;
      f.Decimais = a.decimais;
      f.Tag = a.tag;
      f.Visible = a.visible;
    }
    camposLidos_ = true;
  }

  void Linha(Atributos a) {
    const auto& defs = destino_.FieldDefs();
    std::vector<Variant> linha(defs.size(), Variant::Null());
    for (const auto& atributo : a) {
      const std::string_view nome = atributo.local;
      std::size_t i = 0;
      const char* fim = nome.data() + nome.size();
      const auto r = nome.size() > 1 ? std::from_chars(nome.data() + 1, fim, i) : std::from_chars_result{fim, std::errc::invalid_argument};
      if ((nome[0] != 'f' && nome[0] != 'b') || r.ec != std::errc() || r.ptr != fim || i >= defs.size())
        Corrompido(origem_, "atributo '" + std::string(nome) + "' inesperado na linha " + std::to_string(linhas_.size() + 1));
      std::string_view texto = atributo.valor;
      std::optional<std::string> bruto;
      if (nome[0] == 'b') {
        bruto = base64::Decode(texto);
        if (!bruto) Corrompido(origem_, "Base64 inválido na linha " + std::to_string(linhas_.size() + 1));
        texto = *bruto;
      }
      linha[i] = DeTexto(defs[i], texto, origem_);
    }
    linhas_.push_back(std::move(linha));
  }

  DataSet& destino_;
  const std::string& origem_;
  std::vector<Lugar> pilha_;
  bool raiz_ = false, metadataVisto_ = false, camposVistos_ = false, camposLidos_ = false;
  bool dadosVistos_ = false, dadosLidos_ = false;
  std::vector<Apresentacao> apresentacao_;
  std::vector<std::vector<Variant>> linhas_;
};

void Carrega(DataSet& destino, std::string_view xml, const std::string& origem) {
  if (xml.empty()) Corrompido(origem, "arquivo vazio");
  // The house's reader of outside XML, as a stream: a file a user's folder holds may have been changed by
  // anyone. Its size is the table's, and each row has an attribute a field.
  qv::text::LimitesXml limites;
  limites.bytes = std::numeric_limits<std::size_t>::max();
  limites.nos = std::numeric_limits<std::size_t>::max();
  limites.atributos = 4096;
  Leitura leitura(destino, origem);
  try {
    qv::text::FluxoXml fluxo(origem.empty() ? "O arquivo de dados" : "O arquivo de dados '" + origem + "'", leitura,
                             limites);
    fluxo.Alimenta(xml);
    fluxo.Termina();
  } catch (const qv::text::XmlExternoInvalido& e) {
    Corrompido(origem, e.Motivo());
  }
  leitura.Conclui();
}

}  // namespace detail_dsxml

void DataSet::LoadFromXml(std::string_view xml) {
  DataSet novo;
  detail_dsxml::Carrega(novo, xml, std::string());
  Adota(novo);
}

void DataSet::Adota(DataSet& novo) {
  Close();
  ocultas_ = nullptr;
  defs_ = std::move(novo.defs_);
  nomesDefs_ = std::move(novo.nomesDefs_);
  novo.nomesDefs_.clear();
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

void DataSet::SaveToFile(const std::filesystem::path& arquivo, bool comprimido) const {
  // Written whole or not at all, so a crash never leaves a half-written cache file.
  try {
    qv::text::GravaArquivo(arquivo, comprimido ? qv::platform::CompactarGZip(SaveToXml(), 6) : SaveToXml());
  } catch (const qv::text::ErroGravacao& e) {
    throw DataError(e.what());
  }
}

void DataSet::LoadFromFile(const std::filesystem::path& arquivo) {
  auto xml = qv::text::LeArquivo(arquivo);
  if (!xml) throw DataError("Não foi possível abrir o arquivo '" + arquivo.string() + "'");
  if (xml->size() >= 3 && static_cast<unsigned char>((*xml)[0]) == 0x1F && static_cast<unsigned char>((*xml)[1]) == 0x8B &&
      static_cast<unsigned char>((*xml)[2]) == 0x08) {
    try {
      // A cache file holds a table, never more than this.
      xml = qv::platform::DescompactarGZip(*xml, std::size_t{1} << 30);
    } catch (const std::exception& e) {
      throw DataError("Arquivo de dados inválido '" + arquivo.string() + "': " + e.what());
    }
  }
  DataSet novo;
  detail_dsxml::Carrega(novo, *xml, arquivo.string());
  Adota(novo);
}

}  // namespace qv::data
