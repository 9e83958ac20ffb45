/*
 * Gives the invoice readers their common base: code and rate normalisation, lookups of
 * municipalities and services, and the recovery of items and links from free text. The results go
 * into the TNFSe passed to the constructor, and options are read from the provider's
 * configuration, which some methods also change. The service table must be loaded with
 * CarregarTabelaServicos before descriptions are looked up in it. Concrete readers supply LerXml,
 * which raises here.
 */
#include "nfse/provider/core/NFSeRClass.h"

#include "engines/core/DFeException.h"
#include "nfse/common/ServicosLC116.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/os/IniFile.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

namespace nfse::provider {

namespace {

// Drops everything but the digits: "14.01" gives 1401, and text without digits gives 0.
long InteiroDosDigitos(const std::string& s) {
  const std::string d = qv::text::SoDigitos(s);
  long v = 0;
  for (char c : d) v = v * 10 + (c - '0');
  return v;
}

std::string Minusculo(std::string s) { return qv::text::Minusculas(s); }

// A number the bracketed list wrote: "." and "," both read as the decimal mark, anything else as 0.
qv::data::Currency Valor(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == '.') c = ',';
  return qv::data::Currency::Parse(t).value_or(qv::data::Currency{});
}

}  // namespace

// Builds the built-in table as INI text on the first call and keeps it for the life of the
// program, so the returned reference stays valid. Keys are padded to four digits: item 101 becomes
// section [0101].
const std::string& TabServicos() {
  static const std::string texto = [] {
    std::string r = "; Lista de serviços da LC 116/2003\r\n";
    for (const auto& i : nfse::common::ItensLC116()) {
      char secao[16];
      std::snprintf(secao, sizeof secao, "%04d", i.chave);
      r += std::string("[") + secao + "]\r\nDescricao=" + i.descricao + "\r\n";
    }
    return r;
  }();
  return texto;
}

TNFSeRClass::TNFSeRClass(INFSeXProvider& AOwner, TNFSe& ANFSe) : NFSe(ANFSe), FpAOwner(AOwner) {
  // The qualified name makes plain that the base version runs: during construction, an override in
  // a derived reader is not reached.
  TNFSeRClass::DefinirPadroes();
}

TNFSeRClass::~TNFSeRClass() = default;

bool TNFSeRClass::LerXml() {
  // typeid gives the dynamic type, so the message names the concrete reader that lacks the method,
  // in the compiler's spelling.
  throw dfe::EDFeException(std::string(typeid(*this).name()) + ".LerXml, não implementado");
}

void TNFSeRClass::DefinirPadroes() {
  auto& g = FpAOwner.ConfigGeral();
  FpQuebradeLinha = g.QuebradeLinha;
  // Written to the provider's configuration, not to the reader, so creating a reader changes this
  // option for other users of that configuration.
  g.ImprimirLocalPrestServ = !g.Params().TemParametro("NaoImprimirLocalPrestServ");
}

// Lower-cases the text and removes the known prefixes, then looks for the closing tag, which
// carries no attributes: "</ns2:InfNfse>" becomes "</infnfse>" and matches. A prefix outside the
// list hides the group.
bool TNFSeRClass::TemInfNfse(const std::string& Texto) {
  std::string t = Minusculo(Texto);
  for (const char* p : {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:"}) {
    qv::text::TrocaTodos(t, p, "");
  }
  return t.find("/infnfse>") != std::string::npos;
}

// Takes a rate below 1 as a fraction: 0.05 becomes 5, while 5 and exactly 1 stay as they are, and
// 0 stays 0.
double TNFSeRClass::AjustarAliquota(double Aliquota) { return Aliquota < 1 ? Aliquota * 100 : Aliquota; }

std::string TNFSeRClass::FormatarCodigoItemLido(const std::string& Codigo) {
  // Texts over five characters are longer than "14.01" and are returned unchanged.
  if (Codigo.size() > 5) return Codigo;
  long n = InteiroDosDigitos(Codigo);
  // One or two digits are a group without a subitem, so the first subitem is assumed: "7" becomes
  // 701 and then "07.01". "702" skips this step and gives "07.02".
  if (n <= 99) n = n * 100 + 1;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04ld", n);
  const std::string s = buf;
  return s.substr(0, 2) + "." + s.substr(2, 2);
}

// Rebuilds a seven-digit code from a shortened one: the first two digits are kept and the rest is
// padded to five, so "3515" gives "3500015". A rest that is empty or not numeric counts as 0.
std::string TNFSeRClass::CompletarCodigoMunicipio(const std::string& Codigo) {
  if (Codigo.size() > 6) return Codigo;
  const std::string resto = Codigo.size() > 2 ? Codigo.substr(2, 5) : std::string();
  long v = 0;
  if (!resto.empty() && qv::text::TodosDigitos(resto)) v = qv::text::LeInteiro<long>(resto).value_or(0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05ld", v);
  return Codigo.substr(0, 2) + buf;
}

void TNFSeRClass::BuscarMunicipioNoIni(int CodIBGE, std::string& UF, std::string& Nome) const {
  // Cleared first, so without a loaded file the caller gets empty texts and not values left from
  // an earlier lookup.
  UF.clear();
  Nome.clear();
  if (!IniParams) return;
  UF = IniParams->ReadString(std::to_string(CodIBGE), "UF", "");
  Nome = IniParams->ReadString(std::to_string(CodIBGE), "Nome", "");
}

void TNFSeRClass::CarregarTabelaServicos(bool SomenteSeNaoCarregada) {
  // With true, a second call costs nothing. With false the table is parsed again, but from the
  // lines already in FParamsTab; the file is not read twice.
  if (SomenteSeNaoCarregada && FpIniParamsTabCarregado) return;
  if (FParamsTab.empty()) {
    const std::string arquivo(qv::text::Apara(FpAOwner.ConfigGeral().IniTabServicos));
    std::string texto;
    std::error_code ec;
    // The error-code overload returns false instead of throwing on an unreadable path, which leads
    // to the built-in table.
    if (!arquivo.empty() && std::filesystem::is_regular_file(arquivo, ec)) {
      std::ifstream in(arquivo, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      texto = ss.str();
      // The installation's tables are kept in the Windows single-byte code page.
      if (!qv::text::Utf8Valido(texto)) texto = qv::text::Windows1252ParaUtf8(texto);
    } else {
      texto = TabServicos();
    }
    std::istringstream linhas(texto);
    for (std::string l; std::getline(linhas, l);) {
      // getline splits at the line feed only, so the carriage return of a Windows file would
      // otherwise stay at the end of each value.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      FParamsTab.push_back(l);
    }
  }
  FIniParamsTab.SetStrings(FParamsTab);
  FpIniParamsTabCarregado = true;
}

std::string TNFSeRClass::DescricaoDoItemServico(const std::string& Codigo) {
  // The sections are named by digits alone, so "01.01" is looked up as "0101". An unknown code
  // gives an empty description.
  const std::string chave = qv::text::SoDigitos(Codigo);
  if (FpAOwner.ConfigGeral().TabServicosExt) return NFSeXConversao::DescricaoServicoDoArquivoTab(chave);
  FIniParamsTab.SetStrings(FParamsTab);
  return FIniParamsTab.ReadString(chave, "Descricao", "");
}

void TNFSeRClass::ExtrairItensDaDiscriminacao(const std::string& Texto) {
  auto& g = FpAOwner.ConfigGeral();
  // Reset first, so a note without a list does not inherit the setting of the note read before it.
  g.DetalharServico = false;
  // All four brackets must occur somewhere in the text; otherwise it is an ordinary description
  // and no item is added.
  for (char c : {'[', ']', '{', '}'})
    if (Texto.find(c) == std::string::npos) return;
  g.DetalharServico = true;
  // A quote followed by a colon occurs after a JSON member name but not in the bracketed key=value
  // form, so it selects the parser.
  if (Texto.find("\":") != std::string::npos)
    LerItensJson(Texto);
  else
    LerItensTabulados(Texto);
}

void TNFSeRClass::LerItensJson(const std::string& Texto) {
  // The list is the value of a member "a": the text written is "{[...]}", so the braces wrap it as such.
  std::string t(qv::text::Apara(Texto));
  // Removes just the outer pair: {[{"Quantidade":2}]} becomes [{"Quantidade":2}], which parses as
  // an array.
  if (t.size() >= 2 && t.front() == '{' && t.back() == '}') t = t.substr(1, t.size() - 2);
  const auto lista = qv::text::LeJsonExterno(t, "A lista de itens da nota");
  if (!lista.is_array()) throw nlohmann::json::type_error::create(302, "a lista de itens não é um array JSON", nullptr);
  const auto numero = [](const nlohmann::json& o, const char* nome) {
    const auto i = o.find(nome);
    // A missing member, or a number written as a string, counts as zero and does not reject the
    // item.
    return i != o.end() && i->is_number() ? qv::data::ValorDoCampo(i->get<double>(), nome) : qv::data::Currency{};
  };
  for (const auto& o : lista) {
    auto& it = NFSe.Servico.ItemServico.New();
    if (o.contains("Descricao") && o["Descricao"].is_string()) it.Descricao = o["Descricao"].get<std::string>();
    it.ValorUnitario = numero(o, "ValorUnitario");
    it.Quantidade = numero(o, "Quantidade").ToDouble();
    it.ValorTotal = numero(o, "ValorTotal");
  }
}

void TNFSeRClass::LerItensTabulados(const std::string& Texto) {
  std::size_t cursor = 0;
  // Finds the key from the cursor on, skips it and the one character after it, and takes the text
  // up to "]": "[Quantidade=2]" gives "2". A missing key returns empty and leaves the cursor where
  // it was.
  const auto ler = [&](const std::string& chave) -> std::string {
    const auto p = Texto.find(chave, cursor);
    if (p == std::string::npos) return {};
    const auto ini = p + chave.size() + 1;
    const auto fim = Texto.find(']', ini);
    const std::string v = Texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    cursor = fim == std::string::npos ? Texto.size() : fim;
    return v;
  };
  while (true) {
    if (Texto.find("Descricao", cursor) == std::string::npos) break;
    // The calls must follow the order in which the list writes its fields, because each search
    // starts where the previous value ended.
    const std::string descricao = ler("Descricao");
    const std::string item = ler("ItemServico");
    const std::string quantidade = ler("Quantidade");
    const std::string unitario = ler("ValorUnitario");
    const std::string servico = ler("ValorServico");
    const std::string base = ler("ValorBaseCalculo");
    const std::string aliquota = ler("Aliquota");
    auto& it = NFSe.Servico.ItemServico.New();
    it.Descricao = descricao;
    it.ItemListaServico = item;
    it.Quantidade = Valor(quantidade).ToDouble();
    it.ValorUnitario = Valor(unitario);
    it.ValorTotal = Valor(servico);
    it.BaseCalculo = Valor(base);
    it.ValorBCINSS = it.BaseCalculo;
    it.Aliquota = Valor(aliquota).ToDouble();
  }
}

void TNFSeRClass::LerCampoLink() {
  if (!NFSe.Link.empty()) return;
  const std::string& oi = NFSe.OutrasInformacoes;
  const std::string baixo = Minusculo(oi);
  auto p = baixo.find("http://");
  if (p == std::string::npos) p = baixo.find("https://");
  std::string link;
  if (p != std::string::npos) {
    const auto fim = oi.find(' ', p);
    // Cut from the original text, not the lower-cased copy, because the path and parameters of an
    // address can be case-sensitive. The address ends at the first space or at the end of the
    // text.
    link = oi.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
  } else {
    // Without an address in the text, the link is built from the municipality's templates for the
    // configured environment.
    TLinkNFSeParam param;
    auto& g = FpAOwner.ConfigGeral();
    param.Ambiente = static_cast<int>(g.Ambiente);
    param.ProLinkURL = FpAOwner.ConfigWebServices().Producao().LinkURL();
    param.HomLinkURL = FpAOwner.ConfigWebServices().Homologacao().LinkURL();
    param.xMunicipio = g.xMunicipio;
    link = NFSe.LinkNFSe(&param);
  }
  NFSe.Link = std::string(qv::text::Apara(link));
}

}  // namespace nfse::provider
