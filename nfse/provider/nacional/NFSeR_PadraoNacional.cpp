/*
 * Fills the NFSe object from the XML of an issued national note or of a bare DPS. LerXml parses
 * the text, decides which of the two it holds and walks the tree from the top, handing one group
 * to each reader; the group readers return early when their group is null. An issued note carries
 * its DPS inside, so LerInfNFSe first stores the emitter and the authority's figures and only then
 * reads the DPS. That order matters: the provider reader keeps what the emitter gave, the withheld
 * ISS is taken from the authority's figure, and the totals come last.
 */
#include "nfse/provider/nacional/NFSeR_PadraoNacional.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

#include <vector>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using No = dfe::TXmlNode;
using abrasf::Filho;
using qv::data::Currency;
using namespace NFSeXConversao;

std::string LidoTexto(No* n, const char* nome) { return abrasf::TextoDe(n, nome); }
// Money fields: the content is read as a decimal, then turned into Currency by ValorDoCampo, which
// also receives the tag name. The IBS/CBS rates and reductions pass through here too, not through
// LidoDecimal.
Currency LidoValor(No* n, const char* nome) {
  return qv::data::ValorDoCampo(dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(n, nome), tcDe2)), nome);
}
// Stays a plain double with no Currency conversion; used for the ISS, PIS and COFINS rates, the
// deduction and base reduction percentages and the approximate tax percentages.
double LidoDecimal(No* n, const char* nome) {
  return dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(n, nome), tcDe2));
}
int LidoInteiro(No* n, const char* nome) { return abrasf::CodigoNumerico(LidoTexto(n, nome)); }
// The caller names the format: tcDatHor for tags with date and time such as dhEmi and dhProc,
// tcDat for plain dates such as dCompet.
dfe::TDateTime LidoData(No* n, const char* nome, XmlBase::TTipoCampo tipo) {
  return dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(n, nome), tipo));
}

// A code through its conversion: an absent or unknown code gives the value of the conversion's empty code,
// or its first value.
template <class E>
E Codigo(No* n, const char* nome, E (*conv)(bool&, std::string_view)) {
  // The conversions demand this flag, but it is not looked at, so a bad code does not stop the
  // reading.
  bool ok = false;
  return conv(ok, LidoTexto(n, nome));
}

// Reads the node's own content instead of a named child's; needed for repeated tags such as
// refNFSe, where Filhos has already returned the nodes themselves.
std::string TextoProprio(No* n) { return dfe::ParaTexto(XmlBase::ObterConteudoTag(n, tcStr)); }

// Every child of that name, in order.
std::vector<No*> Filhos(No* pai, const char* nome) {
  std::vector<No*> r;
  // A missing parent gives an empty list, so callers can loop over an optional group without
  // testing it first.
  if (!pai) return r;
  for (std::size_t k = 0; k < pai->Childrens().Count(); ++k)
    if (pai->Childrens()[k]->LocalName() == nome) r.push_back(pai->Childrens()[k]);
  return r;
}

// Turns the configured line-break marker back into real line breaks. With the marker ";" the text
// "a;b" becomes "a", CR LF, "b". With no marker configured there is nothing to search for and the
// text is returned as it is.
std::string ComQuebrasLidas(const std::string& texto, const std::string& quebra) {
  return quebra.empty() ? texto : abrasf::TrocarSemCaixa(texto, quebra, "\r\n");
}

// The first source that has a value wins: LerPrest and LerEnderecoParte use this so that the DPS
// only completes what the emitter left empty.
void SeVazio(std::string& campo, const std::string& valor) {
  if (campo.empty()) campo = valor;
}

}  // namespace

// Both branches return true, so a caller learns of empty input from the exceptions and not from
// the result. The line-break marker is taken from the configuration on each call, before any group
// that uses it is read.
bool TNFSeR_PadraoNacional::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // Text made only of blanks passes the first test and becomes empty here. It is then not parsed,
  // the document just cleared has no root, and the second exception reports it.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  if (!Arquivo.empty()) Document().LoadFromXml(Arquivo);
  // The kind is decided on the raw text, before the tree is looked at. The space in the search
  // string means a tag name followed by an attribute: "<NFSe versao=" selects the issued note,
  // while a text without "NFSe " is read as a DPS.
  tpXML = Arquivo.find("NFSe ") != std::string::npos ? txmlNFSe : txmlRPS;
  No* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The No pointers used by the readers point into this document, so none may be kept beyond this
  // call. If a reader throws, the tree stays loaded until the next LerXml clears it.
  Document().Clear();
  return r;
}

bool TNFSeR_PadraoNacional::LerXmlNfse(No* raiz) {
  LerInfNFSe(Filho(raiz, "infNFSe"));
  LerCampoLink();
  return true;
}

// A bare DPS has no authority group: infNFSe is not filled here, and the totals worked out at the
// end of LerInfNFSe are not computed on this path.
bool TNFSeR_PadraoNacional::LerXmlRps(No* raiz) {
  LerInfDPS(Filho(raiz, "infDPS"));
  return true;
}

// Reads what the authority added around the DPS, then the DPS itself, then derives the totals.
// Several values are stored twice, once under infNFSe as received and once in the general Servico
// fields.
void TNFSeR_PadraoNacional::LerInfNFSe(No* inf) {
  if (!inf) return;
  auto& i = NFSe.infNFSe;
  const auto* id = inf->Attributes().Items("Id");
  // Only the digits of the Id are kept, so a letter prefix falls away: "NFS3550" gives "3550". The
  // same digits become CodigoVerificacao below; an absent Id leaves both empty.
  i.ID = qv::text::SoDigitos(id ? id->Content() : std::string());
  i.xLocEmi = LidoTexto(inf, "xLocEmi");
  i.xLocPrestacao = LidoTexto(inf, "xLocPrestacao");
  i.nNFSe = LidoTexto(inf, "nNFSe");
  i.cLocIncid = LidoInteiro(inf, "cLocIncid");
  NFSe.Servico.MunicipioIncidencia = i.cLocIncid;
  i.xLocIncid = LidoTexto(inf, "xLocIncid");
  NFSe.Servico.xMunicipioIncidencia = i.xLocIncid;
  i.xTribNac = LidoTexto(inf, "xTribNac");
  i.xTribMun = LidoTexto(inf, "xTribMun");
  i.xNBS = LidoTexto(inf, "xNBS");
  i.verAplic = LidoTexto(inf, "verAplic");
  i.ambGer = Codigo(inf, "ambGer", &StrToambGer);
  i.tpEmis = Codigo(inf, "tpEmis", &StrTotpEmis);
  i.procEmi = Codigo(inf, "procEmi", &StrToprocEmi);
  i.cStat = LidoInteiro(inf, "cStat");
  i.dhProc = LidoData(inf, "dhProc", tcDatHor);
  i.nDFSe = LidoTexto(inf, "nDFSe");
  // Must come before the DPS: LerEmit also fills Prestador, and LerPrest later adds only what is
  // still empty there.
  LerEmit(Filho(inf, "emit"));
  // Must also come before the DPS, because LerValores takes the withheld ISS from the vISSQN
  // stored here, and the text about a replaced note is appended to the OutrasInformacoes assigned
  // here.
  if (No* v = Filho(inf, "valores")) {
    auto& a = i.valores;
    a.vCalcDR = LidoValor(v, "vCalcDR");
    a.tpBM = LidoTexto(v, "tpBM");
    a.vCalcBM = LidoValor(v, "vCalcBM");
    a.BaseCalculo = LidoValor(v, "vBC");
    a.Aliquota = LidoDecimal(v, "pAliqAplic");
    NFSe.Servico.Valores.Aliquota = a.Aliquota;
    a.ValorIss = LidoValor(v, "vISSQN");
    NFSe.Servico.Valores.ValorIss = a.ValorIss;
    a.vTotalRet = LidoValor(v, "vTotalRet");
    a.ValorLiquidoNfse = LidoValor(v, "vLiq");
    NFSe.OutrasInformacoes = ComQuebrasLidas(LidoTexto(v, "xOutInf"), FpQuebradeLinha);
  }
  LerIBSCBSNFSe(Filho(inf, "IBSCBS"));
  if (No* dps = Filho(inf, "DPS")) LerInfDPS(Filho(dps, "infDPS"));
  NFSe.Numero = i.nNFSe;
  NFSe.CodigoVerificacao = i.ID;
  auto& v = NFSe.Servico.Valores;
  // Worked out from the DPS values, so it has to follow LerInfDPS. Example: services 1000,
  // deductions 100, unconditional discount 50, conditional 20, PIS 6.50, COFINS 30, withheld ISS
  // 42.50, nothing else withheld. The base is 1000 - 100 - 50 = 850, the federal part 36.50, the
  // net value 1000 - 36.50 - 42.50 - 50 - 20 = 851 and the note total 1000 - 20 - 50 = 930.
  v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // This net value is computed here; the authority's own vLiq remains in
  // infNFSe.valores.ValorLiquidoNfse, and the two are not compared.
  v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                       v.DescontoIncondicionado - v.DescontoCondicionado;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

// Stores the emitter under infNFSe and copies it over Prestador without testing what was there, so
// it must run before LerPrest.
void TNFSeR_PadraoNacional::LerEmit(No* emit) {
  if (!emit) return;
  auto& e = NFSe.infNFSe.emit;
  e.Identificacao.CpfCnpj = ObterCNPJCPF(emit);
  // The two direct reads are fallbacks, each tried only while the document number is still empty.
  if (e.Identificacao.CpfCnpj.empty()) e.Identificacao.CpfCnpj = LidoTexto(emit, "CPF");
  if (e.Identificacao.CpfCnpj.empty()) e.Identificacao.CpfCnpj = LidoTexto(emit, "CNPJ");
  e.Identificacao.InscricaoMunicipal = LidoTexto(emit, "IM");
  e.RazaoSocial = LidoTexto(emit, "xNome");
  e.NomeFantasia = LidoTexto(emit, "xFant");
  if (No* end = Filho(emit, "enderNac")) {
    auto& d = e.Endereco;
    d.Endereco = LidoTexto(end, "xLgr");
    d.Numero = LidoTexto(end, "nro");
    d.Complemento = LidoTexto(end, "xCpl");
    d.Bairro = LidoTexto(end, "xBairro");
    d.CodigoMunicipio = LidoTexto(end, "cMun");
    d.UF = LidoTexto(end, "UF");
    d.CEP = LidoTexto(end, "CEP");
    std::string uf, nome;
    // The city name comes from the municipality lookup, not from the XML. The state in the XML has
    // priority and the looked-up one only fills a gap.
    BuscarMunicipioNoIni(abrasf::CodigoNumerico(d.CodigoMunicipio), uf, nome);
    d.xMunicipio = nome;
    if (d.UF.empty()) d.UF = uf;
  }
  e.Contato.Telefone = LidoTexto(emit, "fone");
  e.Contato.Email = LidoTexto(emit, "email");
  auto& p = NFSe.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = e.Identificacao.CpfCnpj;
  p.IdentificacaoPrestador.InscricaoMunicipal = e.Identificacao.InscricaoMunicipal;
  p.RazaoSocial = e.RazaoSocial;
  p.NomeFantasia = e.NomeFantasia;
  p.Endereco.Endereco = e.Endereco.Endereco;
  p.Endereco.Numero = e.Endereco.Numero;
  p.Endereco.Complemento = e.Endereco.Complemento;
  p.Endereco.Bairro = e.Endereco.Bairro;
  p.Endereco.UF = e.Endereco.UF;
  p.Endereco.CEP = e.Endereco.CEP;
  p.Endereco.CodigoMunicipio = e.Endereco.CodigoMunicipio;
  p.Endereco.xMunicipio = e.Endereco.xMunicipio;
  p.Contato.Telefone = e.Contato.Telefone;
  p.Contato.Email = e.Contato.Email;
}

// The identifications are alternatives, tried in the order CNPJ, CPF, NIF. The reason for having
// no NIF is read only when all three came up empty, since Codigo would otherwise store a value for
// a tag that is not there.
void TNFSeR_PadraoNacional::LerIdentificacao(No* grupo, TIdentificacao& id) {
  id.CpfCnpj = LidoTexto(grupo, "CNPJ");
  if (id.CpfCnpj.empty()) id.CpfCnpj = LidoTexto(grupo, "CPF");
  if (id.CpfCnpj.empty()) id.Nif = LidoTexto(grupo, "NIF");
  if (id.CpfCnpj.empty() && id.Nif.empty()) id.cNaoNIF = Codigo(grupo, "cNaoNIF", &StrToNaoNIF);
  id.CAEPF = LidoTexto(grupo, "CAEPF");
  id.InscricaoMunicipal = LidoTexto(grupo, "IM");
}

// A party's address; with `soVazios` (the provider, already known from the emitter) only empty fields fill.
void TNFSeR_PadraoNacional::LerEnderecoParte(No* end, TEndereco& e, bool comRegistro, bool soVazios) {
  if (!end) return;
  // Writes a field in one of two ways: the provider's address keeps what it already has, any other
  // party's is overwritten, even with an empty text when the tag is absent.
  auto por = [soVazios](std::string& campo, const std::string& valor) {
    if (soVazios) SeVazio(campo, valor);
    else campo = valor;
  };
  if (No* nac = Filho(end, "endNac")) {
    por(e.CodigoMunicipio, LidoTexto(nac, "cMun"));
    por(e.CEP, LidoTexto(nac, "CEP"));
    // The lookup uses the code now held in the address, which for the provider may be the
    // emitter's and not the one in this group. The name is replaced in either mode, the state only
    // when empty. Without comRegistro the name stays as it was.
    if (comRegistro) {
      std::string uf, nome;
      BuscarMunicipioNoIni(abrasf::CodigoNumerico(e.CodigoMunicipio), uf, nome);
      e.xMunicipio = nome;
      if (e.UF.empty()) e.UF = uf;
    }
  }
  if (No* ext = Filho(end, "endExt")) {
    // The country is a number, so the empty-text test does not apply; zero plays the part of "not
    // yet filled" when only gaps may be completed.
    if (!soVazios || e.CodigoPais == 0) e.CodigoPais = SiglaISO2ToCodigoPais(LidoTexto(ext, "cPais"));
    por(e.CEP, LidoTexto(ext, "cEndPost"));
    por(e.xMunicipio, LidoTexto(ext, "xCidade"));
    por(e.UF, LidoTexto(ext, "xEstProvReg"));
  }
  por(e.Endereco, LidoTexto(end, "xLgr"));
  por(e.Numero, LidoTexto(end, "nro"));
  por(e.Complemento, LidoTexto(end, "xCpl"));
  por(e.Bairro, LidoTexto(end, "xBairro"));
}

// Address of a place (works, event, property), not of a party: no municipality lookup and no
// country code. The national CEP is read first, and a foreign group then replaces it with its own
// postal code.
void TNFSeR_PadraoNacional::LerEnderecoLocal(No* end, TEndereco& e) {
  if (!end) return;
  e.CEP = LidoTexto(end, "CEP");
  if (No* ext = Filho(end, "endExt")) {
    e.CEP = LidoTexto(ext, "cEndPost");
    e.xMunicipio = LidoTexto(ext, "xCidade");
    e.UF = LidoTexto(ext, "xEstProvReg");
  }
  e.Endereco = LidoTexto(end, "xLgr");
  e.Numero = LidoTexto(end, "nro");
  e.Complemento = LidoTexto(end, "xCpl");
  e.Bairro = LidoTexto(end, "xBairro");
}

// Shared by the customer, the intermediary, the recipient and the supplier of a deduction
// document, each passing its own fields. An absent group leaves those fields untouched.
void TNFSeR_PadraoNacional::LerParte(No* g, TIdentificacao& id, std::string& nome, TEndereco& e, TContato& c,
                                     bool comRegistro) {
  if (!g) return;
  LerIdentificacao(g, id);
  nome = LidoTexto(g, "xNome");
  LerEnderecoParte(Filho(g, "end"), e, comRegistro, false);
  c.Telefone = LidoTexto(g, "fone");
  c.Email = LidoTexto(g, "email");
}

// The provider in the DPS usually repeats the emitter already read, so identification, name,
// address and contact only fill gaps. CAEPF and the tax regime are assigned directly, as LerEmit
// does not supply them.
void TNFSeR_PadraoNacional::LerPrest(No* g) {
  if (!g) return;
  auto& p = NFSe.Prestador;
  auto& id = p.IdentificacaoPrestador;
  std::string doc = LidoTexto(g, "CNPJ");
  if (doc.empty()) doc = LidoTexto(g, "CPF");
  SeVazio(id.CpfCnpj, doc);
  // With a CNPJ or CPF already known from the emitter, neither the NIF nor the reason for its
  // absence is read.
  if (id.CpfCnpj.empty()) SeVazio(id.Nif, LidoTexto(g, "NIF"));
  if (id.CpfCnpj.empty() && id.Nif.empty()) id.cNaoNIF = Codigo(g, "cNaoNIF", &StrToNaoNIF);
  id.CAEPF = LidoTexto(g, "CAEPF");
  SeVazio(id.InscricaoMunicipal, LidoTexto(g, "IM"));
  SeVazio(p.RazaoSocial, LidoTexto(g, "xNome"));
  LerEnderecoParte(Filho(g, "end"), p.Endereco, true, true);
  SeVazio(p.Contato.Telefone, LidoTexto(g, "fone"));
  SeVazio(p.Contato.Email, LidoTexto(g, "email"));
  if (No* r = Filho(g, "regTrib")) {
    NFSe.OptanteSN = Codigo(r, "opSimpNac", &StrToOptanteSN);
    NFSe.RegimeApuracaoSN = Codigo(r, "regApTribSN", &StrToRegimeApuracaoSN);
    bool ok = false;
    // This conversion is a method of the provider object, so it cannot be passed to Codigo, which
    // takes a plain function pointer.
    NFSe.RegimeEspecialTributacao = FpAOwner.StrToRegimeEspecialTributacao(ok, LidoTexto(r, "regEspTrib"));
  }
}

// Runs for both kinds of document: directly under a bare DPS, or nested inside an issued note. In
// the second case it works on an object LerInfNFSe has already partly filled.
void TNFSeR_PadraoNacional::LerInfDPS(No* inf) {
  if (!inf) return;
  const auto* id = inf->Attributes().Items("Id");
  NFSe.InfID.ID = qv::text::SoDigitos(id ? id->Content() : std::string());
  NFSe.DataEmissao = LidoData(inf, "dhEmi", tcDatHor);
  NFSe.verAplic = LidoTexto(inf, "verAplic");
  NFSe.IdentificacaoRps.Serie = LidoTexto(inf, "serie");
  NFSe.IdentificacaoRps.Numero = LidoTexto(inf, "nDPS");
  NFSe.Competencia = LidoData(inf, "dCompet", tcDat);
  NFSe.tpEmit = Codigo(inf, "tpEmit", &StrTotpEmit);
  if (No* s = Filho(inf, "subst")) {
    auto& sb = NFSe.subst;
    sb.chSubstda = LidoTexto(s, "chSubstda");
    sb.cMotivo = Codigo(s, "cMotivo", &StrTocMotivo);
    sb.xMotivo = LidoTexto(s, "xMotivo");
    // The number of the replaced note is cut from its key: 23 characters are skipped and the next
    // 13 taken, that is characters 24 to 36, leading zeros included. A key of 23 characters or
    // fewer gives an empty number, which also keeps substr within range.
    NFSe.NfseSubstituida = sb.chSubstda.size() > 23 ? sb.chSubstda.substr(23, 13) : std::string();
    // Appended, not assigned, so that the additional information read from the authority's group
    // is kept in front of it.
    NFSe.OutrasInformacoes += "\r\nChave da NFSe Substituída: " + sb.chSubstda;
  }
  LerPrest(Filho(inf, "prest"));
  auto& t = NFSe.Tomador;
  LerParte(Filho(inf, "toma"), t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato, true);
  auto& i = NFSe.Intermediario;
  LerParte(Filho(inf, "interm"), i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato, true);
  LerServ(Filho(inf, "serv"));
  LerValores(Filho(inf, "valores"));
  LerIBSCBSDPS(Filho(inf, "IBSCBS"));
}

void TNFSeR_PadraoNacional::LerServ(No* serv) {
  if (!serv) return;
  auto& s = NFSe.Servico;
  if (No* l = Filho(serv, "locPrest")) {
    s.CodigoMunicipio = LidoTexto(l, "cLocPrestacao");
    s.CodigoPais = SiglaISO2ToCodigoPais(LidoTexto(l, "cPaisPrestacao"));
    std::string uf, nome;
    BuscarMunicipioNoIni(abrasf::CodigoNumerico(s.CodigoMunicipio), uf, nome);
    // Name and state are joined as in "Campinas/SP", both from the lookup by municipality code.
    s.MunicipioPrestacaoServico = nome + "/" + uf;
  }
  if (No* c = Filho(serv, "cServ")) {
    s.ItemListaServico = LidoTexto(c, "cTribNac");
    s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
    s.CodigoTributacaoMunicipio = LidoTexto(c, "cTribMun");
    // The line breaks are restored first, because the extraction of items on the next line works
    // on this same text.
    s.Discriminacao = ComQuebrasLidas(LidoTexto(c, "xDescServ"), FpQuebradeLinha);
    ExtrairItensDaDiscriminacao(s.Discriminacao);
    s.CodigoNBS = LidoTexto(c, "cNBS");
    s.CodigoInterContr = LidoTexto(c, "cIntContrib");
  }
  if (No* c = Filho(serv, "comExt")) {
    auto& ce = s.comExt;
    ce.mdPrestacao = Codigo(c, "mdPrestacao", &StrTomdPrestacao);
    ce.vincPrest = Codigo(c, "vincPrest", &StrTovincPrest);
    ce.tpMoeda = LidoInteiro(c, "tpMoeda");
    ce.vServMoeda = LidoValor(c, "vServMoeda");
    ce.mecAFComexP = Codigo(c, "mecAFComexP", &StrTomecAFComexP);
    ce.mecAFComexT = Codigo(c, "mecAFComexT", &StrTomecAFComexT);
    ce.movTempBens = Codigo(c, "movTempBens", &StrToMovTempBens);
    ce.nDI = LidoTexto(c, "nDI");
    ce.nRE = LidoTexto(c, "nRE");
    ce.mdic = LidoInteiro(c, "mdic");
  }
  if (No* c = Filho(serv, "lsadppu")) {
    s.Locacao.categ = Codigo(c, "categ", &StrTocateg);
    s.Locacao.objeto = Codigo(c, "objeto", &StrToobjeto);
    s.Locacao.extensao = LidoTexto(c, "extensao");
    s.Locacao.nPostes = LidoInteiro(c, "nPostes");
  }
  if (No* o = Filho(serv, "obra")) {
    auto& cc = NFSe.ConstrucaoCivil;
    cc.CodigoObra = LidoTexto(o, "cObra");
    cc.inscImobFisc = LidoTexto(o, "inscImobFisc");
    LerEnderecoLocal(Filho(o, "end"), cc.Endereco);
  }
  if (No* e = Filho(serv, "atvEvento")) {
    auto& ev = s.Evento;
    ev.xNome = LidoTexto(e, "xNome");
    ev.dtIni = LidoData(e, "dtIni", tcDat);
    ev.dtFim = LidoData(e, "dtFim", tcDat);
    ev.idAtvEvt = LidoTexto(e, "idAtvEvt");
    LerEnderecoLocal(Filho(e, "end"), ev.Endereco);
  }
  if (No* r = Filho(serv, "explRod")) {
    auto& x = s.ExplRod;
    x.categVeic = Codigo(r, "categVeic", &StrTocategVeic);
    x.nEixos = LidoInteiro(r, "nEixos");
    x.rodagem = Codigo(r, "rodagem", &StrTorodagem);
    x.sentido = LidoTexto(r, "sentido");
    x.placa = LidoTexto(r, "placa");
    x.codAcessoPed = LidoTexto(r, "codAcessoPed");
    x.codContrato = LidoTexto(r, "codContrato");
  }
  if (No* c = Filho(serv, "infoCompl")) {
    s.infoCompl.idDocTec = LidoTexto(c, "idDocTec");
    s.infoCompl.docRef = LidoTexto(c, "docRef");
    s.infoCompl.xInfComp = LidoTexto(c, "xInfComp");
  }
}

// Reads the amounts and taxes of the DPS. Tax figures go to the detailed tribMun, tribFed and
// totTrib structures, and those that LerInfNFSe adds up are copied to the general fields of
// Valores as well.
void TNFSeR_PadraoNacional::LerValores(No* valores) {
  if (!valores) return;
  auto& v = NFSe.Servico.Valores;
  if (No* g = Filho(valores, "vServPrest")) {
    v.ValorRecebido = LidoValor(g, "vReceb");
    v.ValorServicos = LidoValor(g, "vServ");
  }
  if (No* g = Filho(valores, "vDescCondIncond")) {
    v.DescontoIncondicionado = LidoValor(g, "vDescIncond");
    v.DescontoCondicionado = LidoValor(g, "vDescCond");
  }
  if (No* g = Filho(valores, "vDedRed")) {
    v.AliquotaDeducoes = LidoDecimal(g, "pDR");
    v.ValorDeducoes = LidoValor(g, "vDR");
    if (No* docs = Filho(g, "documentos"))
      for (std::size_t k = 0; k < docs->Childrens().Count(); ++k) {
        No* d = docs->Childrens()[k];
        // Other children of the group are skipped; each docDedRed adds one entry to the list.
        if (d->LocalName() != "docDedRed") continue;
        auto& item = v.DocDeducao.New();
        item.chNFSe = LidoTexto(d, "chNFSe");
        item.chNFe = LidoTexto(d, "chNFe");
        if (No* m = Filho(d, "NFSeMun")) {
          item.NFSeMun.cMunNFSeMun = LidoTexto(m, "cMunNFSeMun");
          item.NFSeMun.nNFSeMun = LidoTexto(m, "nNFSeMun");
          item.NFSeMun.cVerifNFSeMun = LidoTexto(m, "cVerifNFSeMun");
        }
        if (No* m = Filho(d, "NFNFS")) {
          item.NFNFS.nNFS = LidoTexto(m, "nNFS");
          item.NFNFS.modNFS = LidoTexto(m, "modNFS");
          item.NFNFS.serieNFS = LidoTexto(m, "serieNFS");
        }
        item.nDocFisc = LidoTexto(d, "nDocFisc");
        item.nDoc = LidoTexto(d, "nDoc");
        item.tpDedRed = Codigo(d, "tpDedRed", &StrTotpDedRed);
        item.xDescOutDed = LidoTexto(d, "xDescOutDed");
        item.dtEmiDoc = LidoData(d, "dtEmiDoc", tcDat);
        item.vDedutivelRedutivel = LidoValor(d, "vDedutivelRedutivel");
        item.vDeducaoReducao = LidoValor(d, "vDeducaoReducao");
        auto& f = item.fornec;
        // The last argument switches off the municipality lookup, so a supplier with a national
        // address gets its code but no city name.
        LerParte(Filho(d, "fornec"), f.Identificacao, f.RazaoSocial, f.Endereco, f.Contato, false);
      }
  }
  No* trib = Filho(valores, "trib");
  // Without the tax group the ISS withholding and the federal amounts keep the values they had.
  if (!trib) return;
  if (No* m = Filho(trib, "tribMun")) {
    auto& t = v.tribMun;
    t.tribISSQN = Codigo(m, "tribISSQN", &StrTotribISSQN);
    t.cPaisResult = SiglaISO2ToCodigoPais(LidoTexto(m, "cPaisResult"));
    if (No* bm = Filho(m, "BM")) {
      t.tpBM = Codigo(bm, "tpBM", &StrTotpBM);
      t.nBM = LidoTexto(bm, "nBM");
      t.vRedBCBM = LidoValor(bm, "vRedBCBM");
      t.pRedBCBM = LidoDecimal(bm, "pRedBCBM");
    }
    if (No* es = Filho(m, "exigSusp")) {
      t.tpSusp = Codigo(es, "tpSusp", &StrTotpSusp);
      t.nProcesso = LidoTexto(es, "nProcesso");
    }
    t.tpImunidade = Codigo(m, "tpImunidade", &StrTotpImunidade);
    t.pAliq = LidoDecimal(m, "pAliq");
    t.tpRetISSQN = Codigo(m, "tpRetISSQN", &StrTotpRetISSQN);
    // The DPS tells only whether ISS is withheld, not how much. When it is, the whole ISS computed
    // by the authority counts: with vISSQN 42.50, ValorIssRetido becomes 42.50; when it is not,
    // the amount is cleared. This is why infNFSe.valores has to be read earlier.
    if (t.tpRetISSQN == trNaoRetido) {
      v.IssRetido = stNormal;
      v.ValorIssRetido = Currency();
    } else {
      v.IssRetido = stRetencao;
      v.ValorIssRetido = NFSe.infNFSe.valores.ValorIss;
    }
  }
  if (No* f = Filho(trib, "tribFed")) {
    auto& t = v.tribFed;
    if (No* pc = Filho(f, "piscofins")) {
      t.CST = Codigo(pc, "CST", &StrToCST);
      t.vBCPisCofins = LidoValor(pc, "vBCPisCofins");
      t.pAliqPis = LidoDecimal(pc, "pAliqPis");
      t.pAliqCofins = LidoDecimal(pc, "pAliqCofins");
      t.vPis = LidoValor(pc, "vPis");
      t.vCofins = LidoValor(pc, "vCofins");
      t.tpRetPisCofins = Codigo(pc, "tpRetPisCofins", &StrTotpRetPisCofins);
      // Copied only when the group exists; the withheld amounts below are copied whenever tribFed
      // exists, vRetCP becoming ValorInss.
      v.ValorPis = t.vPis;
      v.ValorCofins = t.vCofins;
    }
    t.vRetCP = LidoValor(f, "vRetCP");
    t.vRetIRRF = LidoValor(f, "vRetIRRF");
    t.vRetCSLL = LidoValor(f, "vRetCSLL");
    v.ValorIr = t.vRetIRRF;
    v.ValorCsll = t.vRetCSLL;
    v.ValorInss = t.vRetCP;
  }
  if (No* tt = Filho(trib, "totTrib")) {
    auto& t = v.totTrib;
    if (No* g = Filho(tt, "vTotTrib")) {
      t.vTotTribFed = LidoValor(g, "vTotTribFed");
      t.vTotTribEst = LidoValor(g, "vTotTribEst");
      t.vTotTribMun = LidoValor(g, "vTotTribMun");
    }
    if (No* g = Filho(tt, "pTotTrib")) {
      t.pTotTribFed = LidoDecimal(g, "pTotTribFed");
      t.pTotTribEst = LidoDecimal(g, "pTotTribEst");
      t.pTotTribMun = LidoDecimal(g, "pTotTribMun");
    }
    // The presence test matters: Codigo returns a value even for an absent tag, which would then
    // pass for one stated in the document.
    if (Filho(tt, "indTotTrib")) t.indTotTrib = Codigo(tt, "indTotTrib", &StrToindTotTrib);
    if (Filho(tt, "pTotTribSN")) t.pTotTribSN = LidoDecimal(tt, "pTotTribSN");
  }
}

// Reads the IBS/CBS data declared in the DPS; what the authority calculated from it is read by
// LerIBSCBSNFSe into a separate structure under infNFSe.
void TNFSeR_PadraoNacional::LerIBSCBSDPS(No* g) {
  if (!g) return;
  auto& r = NFSe.IBSCBS;
  r.finNFSe = LidoInteiro(g, "finNFSe");
  r.indFinal = LidoInteiro(g, "indFinal");
  r.cIndOp = LidoTexto(g, "cIndOp");
  r.tpOper = LidoInteiro(g, "tpOper");
  // Emptied before filling, as are the two document lists below, so that reading again into the
  // same object does not duplicate entries.
  r.refNFSe.clear();
  for (No* c : Filhos(Filho(g, "gRefNFSe"), "refNFSe")) r.refNFSe.push_back(TextoProprio(c));
  r.tpEnteGov = LidoInteiro(g, "tpEnteGov");
  r.tpNFCredito = LidoInteiro(g, "tpNFCredito");
  r.tpNFDebito = LidoInteiro(g, "tpNFDebito");
  // The tag's presence is the answer; its content is not read.
  r.indDoacao = Filho(g, "indDoacao") != nullptr;
  r.indDest = LidoInteiro(g, "indDest");
  if (No* d = Filho(g, "dest"))
    LerParte(d, r.dest.Identificacao, r.dest.RazaoSocial, r.dest.Endereco, r.dest.Contato, true);
  if (No* i = Filho(g, "imovel")) {
    r.imovel.inscImobFisc = LidoTexto(i, "inscImobFisc");
    r.imovel.cCIB = LidoTexto(i, "cCIB");
    LerEnderecoLocal(Filho(i, "end"), r.imovel.Endereco);
  }
  // This may be null, and there is no early return for it: the lists below must still be cleared,
  // and Filhos gives an empty list for a null parent.
  No* v = Filho(g, "valores");
  r.ReeRepRes.Clear();
  for (No* d : Filhos(Filho(v, "gReeRepRes"), "documentos")) {
    auto& doc = r.ReeRepRes.New();
    if (No* n = Filho(d, "dFeNacional")) {
      doc.tipoChaveDFe = LidoInteiro(n, "tipoChaveDFe");
      doc.xTipoChaveDFe = LidoTexto(n, "xTipoChaveDFe");
      doc.chaveDFe = LidoTexto(n, "chaveDFe");
    }
    if (No* n = Filho(d, "docFiscalOutro")) {
      doc.cMunDocFiscal = LidoTexto(n, "cMunDocFiscal");
      doc.nDocFiscal = LidoTexto(n, "nDocFiscal");
      doc.xDocFiscal = LidoTexto(n, "xDocFiscal");
    }
    if (No* n = Filho(d, "docOutro")) {
      doc.nDoc = LidoTexto(n, "nDoc");
      doc.xDoc = LidoTexto(n, "xDoc");
    }
    if (No* f = Filho(d, "fornec")) {
      // Only the identification and the name are taken for this supplier, so LerParte, which also
      // reads address and contact, is not used.
      LerIdentificacao(f, doc.fornec.Identificacao);
      doc.fornec.RazaoSocial = LidoTexto(f, "xNome");
    }
    doc.dtEmiDoc = LidoData(d, "dtEmiDoc", tcDat);
    doc.dtCompDoc = LidoData(d, "dtCompDoc", tcDat);
    doc.tpReeRepRes = LidoInteiro(d, "tpReeRepRes");
    doc.xTpReeRepRes = LidoTexto(d, "xTpReeRepRes");
    doc.vlrReeRepRes = LidoValor(d, "vlrReeRepRes");
  }
  r.DedRed.Clear();
  for (No* d : Filhos(v, "gDedRedIBSCBS")) {
    auto& ded = r.DedRed.New();
    ded.tpDedRedIBSCBS = LidoInteiro(d, "tpDedRedIBSCBS");
    ded.xTpDedRedIBSCBS = LidoTexto(d, "xTpDedRedIBSCBS");
    ded.vlrDedRedIBSCBS = LidoValor(d, "vlrDedRedIBSCBS");
  }
  No* t = Filho(Filho(v, "trib"), "gIBSCBS");
  // Everything from here on belongs to the tax group, so the fields below stay untouched when it
  // is absent.
  if (!t) return;
  r.CST = LidoTexto(t, "CST");
  r.cClassTrib = LidoTexto(t, "cClassTrib");
  r.cCredPres = LidoTexto(t, "cCredPres");
  if (No* reg = Filho(t, "gTribRegular")) {
    r.CSTReg = LidoTexto(reg, "CSTReg");
    r.cClassTribReg = LidoTexto(reg, "cClassTribReg");
  }
  if (No* d = Filho(t, "gDif")) {
    // Records that the group was present, so that a deferral stated with rates of zero still
    // differs from no deferral at all. The credit reversal below is marked the same way.
    r.diferimento = true;
    r.pDifUF = LidoValor(d, "pDifUF");
    r.pDifMun = LidoValor(d, "pDifMun");
    r.pDifCBS = LidoValor(d, "pDifCBS");
  }
  if (No* e = Filho(t, "gEstornoCred")) {
    r.estornoCredito = true;
    r.vIBSEstCred = LidoValor(e, "vIBSEstCred");
    r.vCBSEstCred = LidoValor(e, "vCBSEstCred");
  }
  r.refPagAntecipado.clear();
  for (No* c : Filhos(Filho(t, "gPagAntecipado"), "refNFSe")) r.refPagAntecipado.push_back(TextoProprio(c));
}

// The values the authority computed: the place of the operation, the base and each part's rate, reduction,
// effective rate, deferral and value, and the totals.
void TNFSeR_PadraoNacional::LerIBSCBSNFSe(No* g) {
  auto& r = NFSe.infNFSe.IBSCBS;
  // Reset before the null test, so that a note without this group does not keep the figures of one
  // read earlier. Lido is set only after the test and tells the two cases apart.
  r = {};
  if (!g) return;
  r.Lido = true;
  r.cLocalidadeIncid = LidoInteiro(g, "cLocalidadeIncid");
  r.xLocalidadeIncid = LidoTexto(g, "xLocalidadeIncid");
  // A government purchase is recognised by the presence of pRedutor, so a reducer of zero still
  // counts as one.
  r.compraGov = Filho(g, "pRedutor") != nullptr;
  r.pRedutor = LidoValor(g, "pRedutor");
  if (No* v = Filho(g, "valores")) {
    r.vBC = LidoValor(v, "vBC");
    r.vCalcReeRepRes = LidoValor(v, "vCalcReeRepRes");
    r.vCalcDedRedIBSCBS = LidoValor(v, "vCalcDedRedIBSCBS");
    // State, municipality and CBS have the same layout under different tag names, so one lambda
    // reads all three. For the state it takes pIBSUF, pRedAliqUF and pAliqEfetUF from the group
    // "uf". The flag reduz separates a stated reduction of zero from none.
    const auto parte = [&](TParteIBSCBS& p, const char* grupo, const char* aliquota, const char* reducao,
                           const char* efetiva) {
      No* n = Filho(v, grupo);
      p.aliquota = LidoValor(n, aliquota);
      p.reduz = Filho(n, reducao) != nullptr;
      p.reducao = LidoValor(n, reducao);
      p.efetiva = LidoValor(n, efetiva);
    };
    parte(r.uf, "uf", "pIBSUF", "pRedAliqUF", "pAliqEfetUF");
    parte(r.mun, "mun", "pIBSMun", "pRedAliqMun", "pAliqEfetMun");
    parte(r.cbs, "fed", "pCBS", "pRedAliqCBS", "pAliqEfetCBS");
  }
  No* tot = Filho(g, "totCIBS");
  // Without the totals group the rates read above remain, and the amounts keep their reset values.
  if (!tot) return;
  r.vTotNF = LidoValor(tot, "vTotNF");
  No* ibs = Filho(tot, "gIBS");
  r.vIBSTot = LidoValor(ibs, "vIBSTot");
  // Second pass over the same three parts, adding deferral and amount to the rates already stored.
  // The state and municipal groups lie inside gIBS, while gCBS lies directly under the totals.
  const auto valor = [&](TParteIBSCBS& p, No* n, const char* dif, const char* total) {
    p.diferido = Filho(n, dif) != nullptr;
    p.vDif = LidoValor(n, dif);
    p.valor = LidoValor(n, total);
  };
  valor(r.uf, Filho(ibs, "gIBSUFTot"), "vDifUF", "vIBSUF");
  valor(r.mun, Filho(ibs, "gIBSMunTot"), "vDifMun", "vIBSMun");
  valor(r.cbs, Filho(tot, "gCBS"), "vDifCBS", "vCBS");
  if (No* reg = Filho(tot, "gTribRegular")) {
    r.regular = true;
    r.uf.aliquotaRegular = LidoValor(reg, "pAliqEfeRegIBSUF");
    r.uf.valorRegular = LidoValor(reg, "vTribRegIBSUF");
    r.mun.aliquotaRegular = LidoValor(reg, "pAliqEfeRegIBSMun");
    r.mun.valorRegular = LidoValor(reg, "vTribRegIBSMun");
    r.cbs.aliquotaRegular = LidoValor(reg, "pAliqEfeRegCBS");
    r.cbs.valorRegular = LidoValor(reg, "vTribRegCBS");
  }
  // These tags repeat names used elsewhere in the group, such as pIBSUF and vIBSUF, and are told
  // apart only by their parent, so they go to fields of their own.
  if (No* gov = Filho(tot, "gTribCompraGov")) {
    r.uf.aliquotaCompraGov = LidoValor(gov, "pIBSUF");
    r.uf.valorCompraGov = LidoValor(gov, "vIBSUF");
    r.mun.aliquotaCompraGov = LidoValor(gov, "pIBSMun");
    r.mun.valorCompraGov = LidoValor(gov, "vIBSMun");
    r.cbs.aliquotaCompraGov = LidoValor(gov, "pCBS");
    r.cbs.valorCompraGov = LidoValor(gov, "vCBS");
  }
}

}  // namespace nfse::provider
