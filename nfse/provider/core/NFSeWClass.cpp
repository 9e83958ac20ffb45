/*
 * Gives the note writers their shared groundwork: writer options, layout defaults taken from the
 * provider's parameters, identifiers, document nodes, and the normalising of item codes and rates.
 * GerarXml raises here, so a layout has to override it. The note is held by reference, so building
 * an identifier or consolidating the items changes the caller's note, and both must happen before
 * the parts of the XML that use those values are written.
 */
#include "nfse/provider/core/NFSeWClass.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/os/IniFile.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <typeinfo>

namespace nfse::provider {

namespace {

using XmlBase::TTipoCampo;

// The pt-BR form of a number in the description text: shortest, comma as the decimal mark.
std::string NumeroLocal(const std::string& c) {
  std::string r = c;
  for (char& ch : r)
    if (ch == '.') ch = ',';
  return r;
}

// Goes through Currency, so the number is held to that type's precision before it becomes text;
// the rate in the tabulated description takes the same path.
std::string Quantidade(double q) { return qv::data::Currency::FromDouble(q).ToString(); }

}  // namespace

TNFSeWClass::TNFSeWClass(INFSeXProvider& AOwner, TNFSe& ANFSe) : NFSe(ANFSe), FpAOwner(AOwner) {
  auto& o = Opcoes();
  o.AjustarTagNro = true;
  o.NormatizarMunicipios = false;
  o.PathArquivoMunicipios.clear();
  o.ValidarInscricoes = false;
  o.ValidarListaServicos = false;
  // Line breaks inside texts are written as the municipality's system takes them.
  o.QuebraLinha = AOwner.ConfigGeral().QuebradeLinha;
  // During construction a derived layout's override cannot run, so a layout with other defaults
  // has to apply them after this constructor.
  TNFSeWClass::DefinirPadroes();
}

TNFSeWClass::~TNFSeWClass() = default;

std::unique_ptr<dfe::TDFeXmlWriterOptions> TNFSeWClass::CriarOpcoes() { return std::make_unique<TXmlWriterOptions>(); }

bool TNFSeWClass::GerarXml() {
  // typeid on *this gives the dynamic type, so the message names the layout in use; the exact
  // spelling of the name depends on the compiler.
  throw dfe::EDFeException(std::string(typeid(*this).name()) + ".GerarXml, não implementado");
}

// Only the digits of the identifier count: "Rps_12A" gives "12.xml", and one without digits gives
// ".xml".
std::string TNFSeWClass::ObterNomeArquivo() { return qv::text::SoDigitos(NFSe.InfID.ID) + ".xml"; }

std::string TNFSeWClass::ConteudoTxt() const {
  std::string r;
  for (std::size_t i = 0; i < FConteudoTxt.size(); ++i) {
    // The break goes between lines only; the text does not end with one.
    if (i) r += "\r\n";
    r += FConteudoTxt[i];
  }
  return r;
}

void TNFSeWClass::DefinirPadroes() {
  const auto& p = FpAOwner.ConfigGeral().Params();
  FormatoEmissao = FormatoCompetencia = TTipoCampo::tcDatHor;
  FormatoDiscriminacao = fdNenhum;
  FormatoItemListaServico = filsComFormatacao;
  // The tests run in order and a later match replaces an earlier one: with both
  // NaoFormatarItemServico and FormatarItemServicoNaoSeAplica present, filsNaoSeAplica stands.
  if (p.TemParametro("NaoFormatarItemServico")) FormatoItemListaServico = filsSemFormatacao;
  if (p.TemParametro("NaoFormatarItemServicoSemZeroEsquerda")) FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoSemZeroEsquerda")) FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoNaoSeAplica")) FormatoItemListaServico = filsNaoSeAplica;
  FormatoAliq = p.TemParametro("Aliquota2Casas") ? TTipoCampo::tcDe2 : TTipoCampo::tcDe4;
  DivAliq100 = p.TemParametro("Dividir100");
  NrMinExigISS = 1;
  NrMaxExigISS = 1;
  NrOcorrItemListaServico = 1;
  GerarIDRps = false;
  GerarNSRps = true;
}

void TNFSeWClass::MontarIdRps() {
  // The number loses its non-digits while the series is kept as written: "00-12" with series "A"
  // gives "Rps_0012A".
  NFSe.InfID.ID = "Rps_" + qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

void TNFSeWClass::MontarIdDeclaracao() {
  // Writes the same field as MontarIdRps, so the later of the two calls decides the identifier.
  NFSe.InfID.ID = "Dec_" + qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

std::unique_ptr<dfe::TXmlNode> TNFSeWClass::EscreverCnpj(const std::string& Documento) {
  return AdicionarCampo(TTipoCampo::tcStr, "#34", "Cnpj", 14, 14, 1,
                        dfe::Variant(qv::text::SoDigitos(Documento)), "CNPJ(MF)");
}

std::unique_ptr<dfe::TXmlNode> TNFSeWClass::EscreverCpfCnpj(const std::string& Documento) {
  auto no = CriarElemento("CpfCnpj");
  const std::string d = qv::text::SoDigitos(Documento);
  // Chosen by length alone: 12 digits or more go to Cnpj, and anything shorter, an empty document
  // included, goes to Cpf.
  std::unique_ptr<dfe::TXmlNode> filho =
      d.size() > 11 ? EscreverCnpj(d) : AdicionarCampo(TTipoCampo::tcStr, "#34", "Cpf", 11, 11, 1, dfe::Variant(d), "CPF");
  // When no child was produced the CpfCnpj element is still returned, empty.
  if (filho) no->AppendChild(std::move(filho));
  return no;
}

std::string TNFSeWClass::FormatarItemServico(const std::string& Codigo) {
  // Five characters is the length of "01.05"; a longer code is returned untouched. It also keeps
  // the number below to five digits, so it cannot overflow.
  if (Codigo.size() > 5) return Codigo;
  const std::string d = qv::text::SoDigitos(Codigo);
  long v = 0;
  for (char c : d) v = v * 10 + (c - '0');
  // Padding comes from the numeric value: "1.05" has digits 105, becomes "0105" and leaves as
  // "01.05"; "7" becomes "00.07".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04ld", v);
  const std::string n = std::string(buf).substr(0, 4);
  return n.substr(0, 2) + "." + n.substr(2, 2);
}

std::string TNFSeWClass::AplicarFormatoItemServico(const std::string& Codigo, TFormatoItemListaServico Formato) {
  // No item given stays no item, in every format: never a code the note did not name.
  if (Formato == filsNaoSeAplica || qv::text::Apara(Codigo).empty()) return Codigo;
  const std::string f = FormatarItemServico(Codigo);
  // Drops a single leading zero: "01.05" becomes "1.05" and "0105" becomes "105", while "14.01" is
  // unchanged.
  const auto semZero = [](const std::string& s) { return !s.empty() && s[0] == '0' ? s.substr(1, 4) : s; };
  switch (Formato) {
    // The code is padded before its point is removed, so "1.05" gives "0105" and not "105".
    case filsSemFormatacao: return qv::text::SoDigitos(f);
    case filsComFormatacaoSemZeroEsquerda: return semZero(f);
    case filsSemFormatacaoSemZeroEsquerda: return semZero(qv::text::SoDigitos(f));
    default: return f;
  }
}

double TNFSeWClass::AjustarAliquota(bool Divide, double Aliquota) {
  // A rate below 1 is taken as a fraction and brought to percent: 0.05 becomes 5, while 5 stays 5.
  // With Divide both come out as 0.05, so either notation gives the same result.
  double r = Aliquota < 1 ? Aliquota * 100 : Aliquota;
  return Divide ? r / 100 : r;
}

void TNFSeWClass::BuscarMunicipioNoIni(int CodIBGE, std::string& UF, std::string& Nome) const {
  // Emptied first, so without IniParams the caller gets two empty texts and not leftovers from an
  // earlier search.
  UF.clear();
  Nome.clear();
  if (!IniParams) return;
  const std::string secao = std::to_string(CodIBGE);
  UF = IniParams->ReadString(secao, "UF", "");
  Nome = IniParams->ReadString(secao, "Nome", "");
}

void TNFSeWClass::ConsolidarItensServico() {
  auto& itens = NFSe.Servico.ItemServico;
  // Without items the totals and description already in the note are kept.
  if (itens.Count() == 0) return;
  using qv::data::Currency;
  Currency deducoes, total, descCond, descIncond, base, pis, cofins, inss, irrf, csll, iss, issRetido;
  std::string pecas;
  // ordered_json keeps the keys in the order they are inserted; the plain json type would sort
  // them by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  auto& v = NFSe.Servico.Valores;
  for (int i = 0; i < itens.Count(); ++i) {
    const auto& it = itens[i];
    deducoes += it.ValorDeducoes;
    total += it.ValorTotal;
    descCond += it.DescontoCondicionado;
    descIncond += it.DescontoIncondicionado;
    base += it.BaseCalculo;
    pis += it.ValorPIS;
    cofins += it.ValorCOFINS;
    inss += it.ValorINSS;
    irrf += it.ValorIRRF;
    csll += it.ValorCSLL;
    iss += it.ValorISS;
    issRetido += it.ValorISSRetido;
    // The service has room for one code and one set of rates, so each pass overwrites them and the
    // last item's remain: rates 2 then 5 leave 5. The amounts above are summed instead.
    NFSe.Servico.ItemListaServico = it.ItemListaServico;
    v.Aliquota = it.Aliquota;
    v.AliquotaPis = it.AliqRetPIS;
    v.AliquotaCofins = it.AliqRetCOFINS;
    v.AliquotaInss = it.AliqRetINSS;
    v.AliquotaIr = it.AliqRetIRRF;
    v.AliquotaCsll = it.AliqRetCSLL;
    switch (FormatoDiscriminacao) {
      case fdTabulado:
        pecas += "[[Descricao=" + it.Descricao + "][ItemServico=" + it.ItemListaServico +
                 "][Quantidade=" + NumeroLocal(Quantidade(it.Quantidade)) +
                 "][ValorUnitario=" + NumeroLocal(it.ValorUnitario.ToString()) +
                 "][ValorServico=" + NumeroLocal(it.ValorTotal.ToString()) +
                 "][ValorBaseCalculo=" + NumeroLocal(it.BaseCalculo.ToString()) +
                 "][Aliquota=" + NumeroLocal(Quantidade(it.Aliquota)) + "]]";
        break;
      case fdJson: {
        // Numbers in JSON keep the point: a comma would make the text unreadable by the reader's parser.
        nlohmann::ordered_json o;
        o["Descricao"] = it.Descricao;
        o["ValorUnitario"] = it.ValorUnitario.ToDouble();
        o["Quantidade"] = it.Quantidade;
        o["ValorServico"] = it.ValorTotal.ToDouble();
        json.push_back(std::move(o));
        break;
      }
      // The separator precedes each description, so "A" and "B" give ";A;B".
      case fdConsolidado: pecas += ";" + it.Descricao; break;
      case fdNenhum: break;
    }
  }
  // The outer braces wrap the whole list: two JSON items give "{[{...},{...}]}", where only the
  // inner array is JSON. With fdNenhum the description stays as it was. json.dump() raises for
  // text that is not valid UTF-8, which happens before the totals below are stored.
  if (FormatoDiscriminacao == fdTabulado) NFSe.Servico.Discriminacao = "{" + pecas + "}";
  else if (FormatoDiscriminacao == fdJson) NFSe.Servico.Discriminacao = "{" + json.dump() + "}";
  else if (FormatoDiscriminacao == fdConsolidado) NFSe.Servico.Discriminacao = pecas;
  // The sums replace the note's earlier totals instead of adding to them, so running this again on
  // the same items gives the same amounts.
  v.ValorDeducoes = deducoes;
  v.ValorServicos = total;
  v.DescontoCondicionado = descCond;
  v.DescontoIncondicionado = descIncond;
  v.BaseCalculo = base;
  v.ValorPis = pis;
  v.ValorCofins = cofins;
  v.ValorInss = inss;
  v.ValorIr = irrf;
  v.ValorCsll = csll;
  v.ValorIss = iss;
  v.ValorIssRetido = issRetido;
}

}  // namespace nfse::provider
