/*
 * Fills the NFSe model from an Infisc note document held in Arquivo. LerXml parses the text and
 * hands the root to LerXmlNfse, which finds the node that holds the note and reads it group by
 * group through the Inf helpers, passing over absent groups. The municipality of incidence is
 * settled in steps: reset, taken from the items, then replaced by the taker's municipality when
 * the totals show withheld ISS. For this the taker has to be read before the totals.
 */
#include "nfse/provider/proprio/NFSeR_Infisc.h"

#include "engines/core/DFeException.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace leitura_infisc {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using proprio::NumeroDecimal;
using proprio::TextoFilho;
using qv::data::Currency;

// A null parent gives null, so lookups can be chained without a test at each level.
TXmlNode* InfGrupo(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }
Currency InfValor(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(no, tag)), tag);
}
double InfNumero(TXmlNode* no, const char* tag) { return NumeroDecimal(TextoFilho(no, tag)); }
// Text that does not read as a whole number gives 0, which the municipality of incidence below
// treats as not yet known.
int InfInteiro(const std::string& s) { return qv::text::LeDigitos<int>(s).value_or(0); }
int InfInteiro(TXmlNode* no, const char* tag) { return InfInteiro(TextoFilho(no, tag)); }
// Looks at the first ten characters only, so "2024-05-10T08:30:00" reads as 10 May 2024 with no
// time. An empty or malformed date gives 0 instead of an exception, so one bad date does not end
// the reading of the note; the issue date below relies on 0 meaning "no date".
dfe::TDateTime InfData(TXmlNode* no, const char* tag) {
  const std::string s = TextoFilho(no, tag);
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s.substr(0, 10), "YYYY-MM-DD");
  } catch (const std::exception&) {
    return 0;
  }
}

// Copies the address as it comes. The name and state of the municipality are completed by the
// endereco lambda of LerXmlNfse, not here.
void InfLerEndereco(TXmlNode* g, TEndereco& e) {
  e.Endereco = TextoFilho(g, "xLgr");
  e.Numero = TextoFilho(g, "nro");
  e.Complemento = TextoFilho(g, "xCpl");
  e.Bairro = TextoFilho(g, "xBairro");
  e.CodigoMunicipio = TextoFilho(g, "cMun");
  e.xMunicipio = TextoFilho(g, "xMun");
  e.UF = TextoFilho(g, "UF");
  e.CEP = TextoFilho(g, "CEP");
  e.CodigoPais = InfInteiro(g, "cPais");
  e.xPais = TextoFilho(g, "xPais");
}

}  // namespace leitura_infisc
using namespace leitura_infisc;

// Throws EDFeException for an empty text or a document with no root. The kind is told by "NFS-e"
// appearing in the raw text, but both kinds end in LerXmlNfse, so it changes tpXML and not what is
// read.
bool TNFSeR_Infisc::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("NFS-e") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

// Accepts the note as "infNFSe" inside "NFS-e", as an "NFS-e" that holds the groups directly, or
// as an "infNFSe" directly under No. With none of these it returns true and leaves the model as it
// was, so a true result does not prove that a note was read.
bool TNFSeR_Infisc::LerXmlNfse(TXmlNode* No) {
  TXmlNode* n = InfGrupo(No, "NFS-e");
  if (!n) n = InfGrupo(No, "infNFSe");
  if (!n) return true;
  // The writer's document: root "NFS-e", the note in its "infNFSe".
  if (TXmlNode* inf = InfGrupo(n, "infNFSe")) n = inf;

  // The table is consulted only when the document gives no municipality name. A state that came
  // with the address is kept even then.
  const auto endereco = [this](TXmlNode* g, TEndereco& e) {
    InfLerEndereco(g, e);
    if (e.xMunicipio.empty()) {
      std::string uf, nome;
      BuscarMunicipioNoIni(InfInteiro(e.CodigoMunicipio), uf, nome);
      e.xMunicipio = nome;
      if (e.UF.empty()) e.UF = uf;
    }
  };

  if (TXmlNode* id = InfGrupo(n, "Id")) {
    NFSe.cNFSe = InfInteiro(id, "cNFS-e");
    // The verification code is the numeric code written back as text, so leading zeros are lost:
    // "000123" becomes "123". The document ID below is taken from it.
    NFSe.CodigoVerificacao = std::to_string(NFSe.cNFSe);
    bool ok = false;
    NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, TextoFilho(id, "natOp"));
    NFSe.SeriePrestacao = TextoFilho(id, "serie");
    NFSe.Numero = TextoFilho(id, "nNFS-e");
    NFSe.Competencia = InfData(id, "dEmi");
    NFSe.refNF = TextoFilho(id, "refNF");
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.CodigoVerificacao);
    const std::string hora = TextoFilho(id, "hEmi");
    const int hh = hora.size() >= 2 ? InfInteiro(hora.substr(0, 2)) : 0;
    const int mm = hora.size() >= 5 ? InfInteiro(hora.substr(3, 2)) : 0;
    // The date's whole part is the day and its fraction the time. "14:30:00" gives hh 14 and mm
    // 30, so (14 * 60 + 30) / 1440 = 0.604 of a day is added; seconds are dropped. Without a date
    // the result stays 0 even when a time is present, since a bare fraction would read as a moment
    // on day zero.
    NFSe.DataEmissao = NFSe.Competencia == 0 ? 0 : static_cast<double>(static_cast<long long>(NFSe.Competencia)) +
                                                      (hh * 60 + mm) / 1440.0;
    NFSe.Servico.CodigoMunicipio = TextoFilho(id, "cMunFG");
    NFSe.Servico.MunicipioIncidencia = InfInteiro(NFSe.Servico.CodigoMunicipio);
    NFSe.ModeloNFSe = TextoFilho(id, "mod");
    NFSe.SituacaoNfse = TextoFilho(id, "cancelada") == "S" ? snCancelado : snNormal;
    NFSe.MotivoCancelamento = TextoFilho(id, "motCanc");
    NFSe.Producao = TextoFilho(id, "ambienteEmi") == "1" ? snSim : snNao;
    NFSe.EmpreitadaGlobal = TextoFilho(id, "empreitadaGlobal") == "1" ? EgConstrucaoCivil : EgOutros;
  }

  TXmlNode* emit = InfGrupo(n, "emit");
  if (!emit) emit = InfGrupo(n, "prest");
  if (emit) {
    auto& p = NFSe.Prestador;
    p.RazaoSocial = TextoFilho(emit, "xNome");
    p.NomeFantasia = TextoFilho(emit, "xFant");
    p.IdentificacaoPrestador.CpfCnpj = TextoFilho(emit, "CNPJ");
    p.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(emit, "IM");
    p.IdentificacaoPrestador.InscricaoEstadual = TextoFilho(emit, "IE");
    if (TXmlNode* e = InfGrupo(emit, "end")) endereco(e, p.Endereco);
    const std::string regime = TextoFilho(emit, "regimeTrib");
    // An empty or non-numeric regime counts as 1, Simples Nacional. Of the numbers, 1 and 2 have
    // their own regimes and the rest fall to lucro real, so "3" gives retLucroReal.
    const int r = regime.empty() || !qv::text::TodosDigitos(regime) ? 1 : qv::text::LeInteiro<int>(regime).value_or(0);
    NFSe.RegimeEspecialTributacao = r == 1 ? retSimplesNacional : r == 2 ? retMicroempresarioEmpresaPP : retLucroReal;
    p.Contato.Telefone = TextoFilho(emit, "fone");
    p.Contato.Email = TextoFilho(emit, "xEmail");
    p.Contato.xSite = TextoFilho(emit, "xSite");
  }

  if (TXmlNode* tom = InfGrupo(n, "TomS")) {
    auto& t = NFSe.Tomador;
    t.RazaoSocial = TextoFilho(tom, "xNome");
    std::string doc = TextoFilho(tom, "CNPJ");
    // CPF is looked at only when CNPJ is absent or empty.
    if (doc.empty()) doc = TextoFilho(tom, "CPF");
    t.IdentificacaoTomador.CpfCnpj = doc;
    t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(tom, "IM");
    t.IdentificacaoTomador.InscricaoEstadual = TextoFilho(tom, "IE");
    if (TXmlNode* e = InfGrupo(tom, "ender")) endereco(e, t.Endereco);
    t.Contato.Telefone = TextoFilho(tom, "fone");
    t.Contato.Email = TextoFilho(tom, "xEmail");
  }

  // The site's address has element names of its own, so InfLerEndereco does not fit here, and no
  // name is looked up in the table.
  if (TXmlNode* o = InfGrupo(n, "dadosDaObra")) {
    auto& cc = NFSe.ConstrucaoCivil;
    cc.Endereco.Endereco = TextoFilho(o, "xLogObra");
    cc.Endereco.Complemento = TextoFilho(o, "xComplObra");
    cc.Endereco.Numero = TextoFilho(o, "vNumeroObra");
    cc.Endereco.Bairro = TextoFilho(o, "xBairroObra");
    cc.Endereco.CEP = TextoFilho(o, "xCepObra");
    cc.Endereco.CodigoMunicipio = TextoFilho(o, "cCidadeObra");
    cc.Endereco.xMunicipio = TextoFilho(o, "xCidadeObra");
    cc.Endereco.UF = TextoFilho(o, "xUfObra");
    cc.Endereco.CodigoPais = InfInteiro(o, "cPaisObra");
    cc.Endereco.xPais = TextoFilho(o, "xPaisObra");
    cc.Art = TextoFilho(o, "numeroArt");
    cc.nCei = TextoFilho(o, "numeroCei");
    cc.nProj = TextoFilho(o, "numeroProj");
    cc.nMatri = TextoFilho(o, "numeroMatri");
  }

  // Starts again from zero so that the first item with a usable "localTributacao" decides; later
  // items do not change it.
  NFSe.Servico.MunicipioIncidencia = 0;
  // Reads a and falls back to b when a is zero. With "vRetLei10833-CSLL" at 0 and "vRetCSLL" at
  // 10.00 the item gets 10.00; when both carry a value the first wins and they are not added.
  const auto ouSe = [](TXmlNode* s, const char* a, const char* b) {
    const Currency v = InfValor(s, a);
    return v == 0 ? InfValor(s, b) : v;
  };
  for (TXmlNode* det : n->Childrens().FindAll("det")) {
    TXmlNode* s = InfGrupo(det, "serv");
    // A "det" without "serv" gives no item, not even an empty one.
    if (!s) continue;
    auto& i = NFSe.Servico.ItemServico.New();
    i.CodServ = TextoFilho(s, "cServ");
    // The code is put before the text: "101" and "Consultoria" give "101 - Consultoria".
    i.Descricao = i.CodServ + " - " + TextoFilho(s, "xServ");
    i.Quantidade = InfNumero(s, "qTrib");
    i.ValorUnitario = InfValor(s, "vUnit");
    i.ValorTotal = InfValor(s, "vServ");
    i.DescontoIncondicionado = InfValor(s, "vDesc");
    i.Aliquota = InfNumero(s, "pISS");
    i.ValorISS = InfValor(s, "vISS");
    i.BaseCalculo = InfValor(s, "vBCISS");
    i.ValorReducao = InfValor(s, "vRed");
    i.ValorIRRF = InfValor(s, "vRetIR");
    i.AliqRetIRRF = InfNumero(s, "pRetIR");
    i.ValorBCRetIRRF = InfValor(s, "vBCRetIR");
    i.ValorPIS = ouSe(s, "vRetLei10833-PIS-PASEP", "vRetPISPASEP");
    i.AliqRetPIS = InfNumero(s, "pRetPISPASEP");
    i.ValorBCPIS = InfValor(s, "vBCPISPASEP");
    i.ValorCOFINS = ouSe(s, "vRetLei10833-COFINS", "vRetCOFINS");
    i.AliqRetCOFINS = InfNumero(s, "pRetCOFINS");
    i.ValorBCCOFINS = InfValor(s, "vBCCOFINS");
    i.ValorCSLL = ouSe(s, "vRetLei10833-CSLL", "vRetCSLL");
    i.AliqRetCSLL = InfNumero(s, "pRetCSLL");
    i.ValorBCCSLL = InfValor(s, "vBCCSLL");
    i.ValorINSS = InfValor(s, "vRetINSS");
    i.AliqRetINSS = InfNumero(s, "pRetINSS");
    i.ValorBCINSS = InfValor(s, "vBCINSS");
    i.CodLCServ = TextoFilho(s, "cLCServ");
    // With tax substitution, the substitution base takes the place of the "vBCISS" read above, so
    // this has to come after it.
    if (TXmlNode* st = InfGrupo(det, "ISSST")) {
      i.AliqISSST = InfNumero(st, "pISSST");
      i.ValorISSST = InfValor(st, "vISSST");
      i.BaseCalculo = InfValor(st, "vBCST");
    }
    if (NFSe.Servico.MunicipioIncidencia == 0) NFSe.Servico.MunicipioIncidencia = InfInteiro(s, "localTributacao");
  }

  if (TXmlNode* tot = InfGrupo(n, "total")) {
    auto& v = NFSe.Servico.Valores;
    v.ValorServicos = InfValor(tot, "vServ");
    v.DescontoIncondicionado = InfValor(tot, "vDesc");
    v.ValorLiquidoNfse = InfValor(tot, "vtLiq");
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    v.ValorDespesasNaoTributaveis = InfValor(tot, "vtDespesas");
    if (TXmlNode* iss = InfGrupo(tot, "ISS")) {
      v.BaseCalculo = InfValor(iss, "vBCISS");
      v.ValorIss = InfValor(iss, "vISS");
      v.ValorIssRetido = InfValor(iss, "vSTISS");
      if (v.ValorIssRetido > 0) {
        v.IssRetido = stRetencao;
        // Withheld ISS moves the incidence to the taker's municipality, overriding what the items
        // gave. The code was filled from "TomS" above; without that group it is whatever the model
        // already held.
        NFSe.Servico.MunicipioIncidencia = InfInteiro(NFSe.Tomador.Endereco.CodigoMunicipio);
      }
    }
    if (TXmlNode* ret = InfGrupo(tot, "Ret")) {
      v.ValorIr = InfValor(ret, "vRetIR");
      v.ValorPis = InfValor(ret, "vRetPISPASEP");
      v.ValorCofins = InfValor(ret, "vRetCOFINS");
      v.ValorCsll = InfValor(ret, "vRetCSLL");
      v.ValorInss = InfValor(ret, "vRetINSS");
      v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    }
  }

  // Expenses come flat in each "despesas" or nested one per "despesa" inside it: both shapes are read.
  for (TXmlNode* d : n->Childrens().FindAll("despesas")) {
    auto aninhadas = d->Childrens().FindAll("despesa");
    // The "despesas" node then stands for its own single expense, so one loop serves both shapes.
    if (aninhadas.empty()) aninhadas.push_back(d);
    for (TXmlNode* e : aninhadas) {
      auto& x = NFSe.Despesa.New();
      x.nItemDesp = TextoFilho(e, "nItemDesp");
      x.xDesp = TextoFilho(e, "xDesp");
      x.dDesp = InfData(e, "dDesp");
      x.vDesp = InfValor(e, "vDesp");
    }
  }

  if (TXmlNode* t = InfGrupo(n, "transportadora")) {
    auto& x = NFSe.Transportadora;
    x.xNomeTrans = TextoFilho(t, "xNomeTrans");
    x.xCpfCnpjTrans = TextoFilho(t, "xCpfCnpjTrans");
    x.xInscEstTrans = TextoFilho(t, "xInscEstTrans");
    x.xPlacaTrans = TextoFilho(t, "xPlacaTrans");
    x.xEndTrans = TextoFilho(t, "xEndTrans");
    x.cMunTrans = InfInteiro(t, "cMunTrans");
    x.xMunTrans = TextoFilho(t, "xMunTrans");
    x.xUFTrans = TextoFilho(t, "xUfTrans");
    x.cPaisTrans = InfInteiro(t, "cPaisTrans");
    x.xPaisTrans = TextoFilho(t, "xPaisTrans");
    bool ok = false;
    x.vTipoFreteTrans = NFSeXConversao::StrToFrete(ok, TextoFilho(t, "vTipoFreteTrans"));
  }

  if (TXmlNode* f = InfGrupo(n, "faturas"))
    for (TXmlNode* fat : f->Childrens().FindAll("fat")) {
      auto& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = TextoFilho(fat, "nFat");
      p.DataVencimento = InfData(fat, "dVenc");
      p.Valor = InfValor(fat, "vFat");
    }

  std::string outras;
  // The blocks are joined with nothing between them, and the break marks are replaced afterwards
  // over the whole text.
  for (TXmlNode* a : n->Childrens().FindAll("infAdic")) outras += a->Content();
  NFSe.OutrasInformacoes = FpQuebradeLinha.empty() ? outras : abrasf::TrocarSemCaixa(outras, FpQuebradeLinha, "\r\n");
  LerCampoLink();
  return true;
}

}  // namespace nfse::provider
