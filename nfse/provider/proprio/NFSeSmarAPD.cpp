/*
 * Writes an RPS as SmarAPD's "nfd" document and reads back both that document and the "nfdok" note
 * the system returns. The writer is driven by tables: kSmCabecalho first, then the instalment and
 * service groups, then kSmRodape, each row pairing an element with the function that gets its
 * value from a small view struct. LerXml picks the reading method by whether "nfdok" appears in
 * the text. A change to a table has its counterpart in LerXmlRps, while LerXmlNfse follows a
 * layout of its own.
 */
#include "nfse/provider/proprio/NFSeSmarAPD.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace smarapd_layout {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::NumeroDecimal;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// The view structs hold references and copy nothing, so they must not outlive the note they look
// at. They exist only while the rows of a table are being written.
struct NotaSmar {
  const TNFSe& n;
};
// Carries the note beside the item because "impostoretido" is decided by note-wide fields, not by
// the item.
struct ItemSmar {
  const TNFSe& n;
  const TItemServicoCollectionItem& i;
};
struct ParcelaSmar {
  const TParcelasCollectionItem& p;
};

Variant SmTx(std::string s) { return Variant(std::move(s)); }
// Keeps the digits alone, so "12.345-678" goes out as "12345678".
Variant SmDg(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }

// The note number as the system takes it: a positive whole number, else "0" (an RPS not yet a note).
std::string SmNumeroNfd(const std::string& numero) {
  // A sign or a letter already fails the digit test, so "-5" and "12A" give "0", and so do "000"
  // and a number that does not fit. A valid number is returned as it was typed, leading zeros
  // included.
  if (numero.empty() || !qv::text::TodosDigitos(numero)) return "0";
  return qv::text::LeInteiro<long long>(numero).value_or(0) > 0 ? numero : "0";
}
// True while the document is still an RPS. It uses the same test as "numeronfd", so the RPS
// elements of kSmRodape are present exactly when that element is "0".
bool SmSemNota(const NotaSmar& c) { return SmNumeroNfd(c.n.Numero) == "0"; }

// Elements that open the "nfd", ahead of the "tbfatura" and "tbservico" groups. Several rows have
// a fixed or empty value because the model is not consulted for them; LerXmlRps does not read
// those back.
constexpr TElemento<NotaSmar> kSmCabecalho[] = {
    {"numeronfd", tcStr, 1, 12, 1, [](const NotaSmar& c) { return SmTx(SmNumeroNfd(c.n.Numero)); }},
    {"codseriedocumento", tcStr, 1, 12, 1, [](const NotaSmar& c) { return SmTx(c.n.IdentificacaoRps.Serie); }},
    {"codnaturezaoperacao", tcStr, 1, 12, 1,
     [](const NotaSmar& c) { return SmTx(NFSeXConversao::NaturezaOperacaoToStr(c.n.NaturezaOperacao)); }},
    {"codigocidade", tcStr, 1, 1, 1, [](const NotaSmar&) { return SmTx("3"); }},
    {"inscricaomunicipalemissor", tcStr, 1, 11, 1,
     [](const NotaSmar& c) { return SmTx(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }},
    {"dataemissao", tcDatVcto, 1, 21, 1, [](const NotaSmar& c) { return dfe::Data(c.n.DataEmissao); }},
    {"razaotomador", tcStr, 1, 120, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.RazaoSocial); }},
    {"tppessoa", tcStr, 1, 1, 1,
     [](const NotaSmar& c) {
       // The municipality code "9999999" marks a taker abroad and is tested first, whatever the
       // document. Otherwise 11 digits make "F", and every other length, an empty document
       // included, makes "J". LerXmlRps turns "O" back into "9999999".
       if (c.n.Tomador.Endereco.CodigoMunicipio == "9999999") return SmTx("O");
       return SmTx(qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11 ? "F" : "J");
     }},
    {"nomefantasiatomador", tcStr, 1, 120, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.NomeFantasia); }},
    {"enderecotomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.Endereco); }},
    {"numeroendereco", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.Numero); }},
    {"cidadetomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.xMunicipio); }},
    {"estadotomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.UF); }},
    {"paistomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.xPais); }},
    {"fonetomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Contato.Telefone); }},
    {"faxtomador", tcStr, 1, 60, 0, [](const NotaSmar&) { return SmTx(""); }},
    {"ceptomador", tcStr, 1, 8, 1, [](const NotaSmar& c) { return SmDg(c.n.Tomador.Endereco.CEP); }},
    {"bairrotomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Endereco.Bairro); }},
    {"emailtomador", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.Tomador.Contato.Email); }},
    {"cpfcnpjtomador", tcStr, 1, 14, 1, [](const NotaSmar& c) { return SmDg(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }},
    {"inscricaoestadualtomador", tcStr, 1, 14, 1,
     [](const NotaSmar& c) { return SmDg(c.n.Tomador.IdentificacaoTomador.InscricaoEstadual); }},
    {"inscricaomunicipaltomador", tcStr, 1, 14, 0,
     [](const NotaSmar& c) { return SmDg(c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal); }},
    {"observacao", tcStr, 1, 50, 1, [](const NotaSmar& c) { return SmTx(c.n.OutrasInformacoes); }},
};

// One row set for each instalment, written inside its own "fatura" group.
constexpr TElemento<ParcelaSmar> kSmFatura[] = {
    {"numfatura", tcStr, 1, 12, 1, [](const ParcelaSmar& p) { return SmTx(p.p.Parcela); }},
    {"vencimentofatura", tcDatVcto, 1, 12, 1, [](const ParcelaSmar& p) { return dfe::Data(p.p.DataVencimento); }},
    {"valorfatura", tcDe2, 1, 12, 1, [](const ParcelaSmar& p) { return Variant(p.p.Valor); }},
};

// One row set for each service. The unit price is typed tcDe4 and the other figures tcDe2, so the
// price can carry two more decimals than the quantity and the rate.
constexpr TElemento<ItemSmar> kSmServico[] = {
    {"quantidade", tcDe2, 1, 15, 1, [](const ItemSmar& s) { return Variant(s.i.Quantidade); }},
    {"descricao", tcStr, 1, 255, 1, [](const ItemSmar& s) { return SmTx(s.i.Descricao); }},
    {"codatividade", tcStr, 1, 20, 1, [](const ItemSmar& s) { return SmTx(s.i.CodServ); }},
    {"valorunitario", tcDe4, 1, 15, 1, [](const ItemSmar& s) { return Variant(s.i.ValorUnitario); }},
    {"aliquota", tcDe2, 1, 15, 1, [](const ItemSmar& s) { return Variant(s.i.Aliquota); }},
    {"impostoretido", tcStr, 1, 5, 1,
     [](const ItemSmar& s) {
       // The operation nature no400 takes precedence and gives "i" whatever the withholding.
       // Otherwise normal and substitution give "false" and the remaining withholding values
       // "true".
       if (s.n.NaturezaOperacao == no400) return SmTx("i");
       const auto r = s.n.Servico.Valores.IssRetido;
       return SmTx(r == stNormal || r == stSubstituicao ? "false" : "true");
     }},
};

// Elements that close the "nfd", after the services. The last four rows carry a condition: the RPS
// number, series and issue date go out only while there is no note number, and "fatorgerador" also
// needs a month of reference, written as "052024" for May 2024.
constexpr TElemento<NotaSmar> kSmRodape[] = {
    {"razaotransportadora", tcStr, 1, 255, 0, [](const NotaSmar& c) { return SmTx(c.n.Transportadora.xNomeTrans); }},
    {"cpfcnpjtransportadora", tcStr, 1, 20, 0, [](const NotaSmar& c) { return SmDg(c.n.Transportadora.xCpfCnpjTrans); }},
    {"enderecotransportadora", tcStr, 1, 255, 0, [](const NotaSmar& c) { return SmTx(c.n.Transportadora.xEndTrans); }},
    {"tipofrete", tcStr, 1, 1, 1, [](const NotaSmar&) { return SmTx("2"); }},
    {"quantidade", tcStr, 1, 1, 0, [](const NotaSmar&) { return SmTx(""); }},
    {"especie", tcStr, 1, 1, 0, [](const NotaSmar&) { return SmTx(""); }},
    {"pesoliquido", tcStr, 1, 1, 1, [](const NotaSmar&) { return SmTx("0"); }},
    {"pesobruto", tcStr, 1, 1, 1, [](const NotaSmar&) { return SmTx("0"); }},
    {"pis", tcDe2, 1, 15, 1, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorPis); }},
    {"cofins", tcDe2, 1, 15, 1, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorCofins); }},
    {"csll", tcDe2, 1, 15, 1, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorCsll); }},
    {"irrf", tcDe2, 1, 15, 1, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorIr); }},
    {"inss", tcDe2, 1, 15, 1, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorInss); }},
    {"descdeducoesconstrucao", tcStr, 1, 500, 0, [](const NotaSmar& c) { return SmTx(c.n.Servico.Valores.JustificativaDeducao); }},
    {"totaldeducoesconstrucao", tcDe2, 1, 15, 0, [](const NotaSmar& c) { return Variant(c.n.Servico.Valores.ValorDeducoes); }},
    {"tributadonomunicipio", tcStr, 1, 5, 1,
     [](const NotaSmar& c) { return SmTx(c.n.TipoTributacaoRPS == ttTribnoMun ? "true" : "false"); }},
    {"numerort", tcStr, 1, 15, 1, [](const NotaSmar& c) { return SmTx(c.n.IdentificacaoRps.Numero); }, "", nullptr, SmSemNota},
    {"codigoseriert", tcStr, 1, 2, 1, [](const NotaSmar& c) { return SmTx(c.n.IdentificacaoRps.Serie); }, "", nullptr, SmSemNota},
    {"dataemissaort", tcDatVcto, 1, 21, 1, [](const NotaSmar& c) { return dfe::Data(c.n.DataEmissaoRps); }, "", nullptr, SmSemNota},
    {"fatorgerador", tcStr, 1, 21, 1, [](const NotaSmar& c) { return SmTx(dfe::FormatDateTime("mmyyyy", c.n.Competencia)); },
     "", nullptr, [](const NotaSmar& c) { return SmSemNota(c) && c.n.Competencia != 0; }},
};

// Above this count GerarXml adds an alert, yet it still writes all the instalments or services.
constexpr int kSmMaximo = 10;

Currency SmValor(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(no, tag)), tag);
}
double SmNumero(TXmlNode* no, const char* tag) { return NumeroDecimal(TextoFilho(no, tag)); }
// Reads the first ten characters as day, month and year, so "05/03/2024 10:15:00" gives 5 March
// 2024 and the time is dropped. Empty or malformed text gives 0 and does not stop the reading.
dfe::TDateTime SmDataBr(TXmlNode* no, const char* tag) {
  const std::string s = TextoFilho(no, tag);
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s.substr(0, 10), "DD/MM/YYYY");
  } catch (const std::exception&) {
    return 0;
  }
}
// "MMYYYY" as the first day of that month.
dfe::TDateTime SmMesAno(const std::string& s) {
  // For "052024" the year comes from position 2 on and the month from the first two digits, giving
  // 1 May 2024. Another length, a non-digit or an impossible month such as "132024" gives 0.
  if (s.size() != 6 || !qv::text::TodosDigitos(s)) return 0;
  dfe::TDateTime d = 0;
  return dfe::TryEncodeDate(qv::text::LeInteiro<int>(s.substr(2)).value_or(0), qv::text::LeInteiro<int>(s.substr(0, 2)).value_or(0), 1, d) ? d : 0;
}
std::string SmAparado(std::string_view s) { return std::string(qv::text::Apara(s)); }

}  // namespace smarapd_layout
using namespace smarapd_layout;

// Builds the tree in the order the elements take in the document, so the calls below cannot be
// moved freely. Alerts and Document() are emptied first, which leaves them holding the result of
// this call alone.
bool TNFSeW_SmarAPD::GerarXml() {
  DefinirPadroes();
  // Figures go out with a decimal comma, 1234.5 as "1234,50" in a two-decimal element. It has to
  // be set before the first element is written.
  Opcoes().DecimalChar = ',';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("nfd", FpAOwner.ConfigMsgDados().XmlRps.xmlns);
  // The ID joins the digits of the RPS number and the series: number "15" and series "A" give
  // "15A". It is stored in the note itself, so the caller sees it after the call.
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const NotaSmar c{NFSe};
  EscreverElementos<NotaSmar>(*this, *raiz, "#1", kSmCabecalho, c);
  const auto& parcelas = NFSe.CondicaoPagamento.Parcelas;
  // "tbfatura" is left out when there are no instalments, whereas "tbservico" below is written
  // even when it has no service.
  if (parcelas.Count() > 0) {
    auto g = CriarElemento("tbfatura");
    for (int i = 0; i < parcelas.Count(); ++i)
      g->AppendChild(EscreverGrupo<ParcelaSmar>(*this, "fatura", "#1", kSmFatura, {parcelas[i]}));
    // Exceeding the limit is reported, not refused: the group is still attached and the method
    // still returns true.
    if (parcelas.Count() > kSmMaximo)
      AdicionarAlerta("#1", "fatura", "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kSmMaximo));
    raiz->AppendChild(std::move(g));
  }
  auto servicos = CriarElemento("tbservico");
  const auto& itens = NFSe.Servico.ItemServico;
  for (int i = 0; i < itens.Count(); ++i)
    servicos->AppendChild(EscreverGrupo<ItemSmar>(*this, "servico", "#1", kSmServico, {NFSe, itens[i]}));
  if (itens.Count() > kSmMaximo)
    AdicionarAlerta("#1", "servico", "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kSmMaximo));
  raiz->AppendChild(std::move(servicos));
  EscreverElementos<NotaSmar>(*this, *raiz, "#1", kSmRodape, c);
  // Ownership of the finished tree passes to Document() here, so raiz must not be used afterwards
  // and the elements have to be in place by now.
  Document().SetRoot(std::move(raiz));
  return true;
}

// Throws EDFeException for an empty text or a document with no root. The nodes handed to the two
// reading methods belong to Document() and are released by the Clear that follows, so those
// methods copy what they need into the note.
bool TNFSeR_SmarAPD::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The search runs over the raw text, so the mark is found both when "nfdok" is the root and when
  // it sits inside an envelope.
  tpXML = Arquivo.find("nfdok") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

namespace {
// An empty mark leaves the text alone; otherwise each mark found becomes CR LF.
std::string SmQuebras(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}
}  // namespace

// Reverse of GerarXml: the names here must follow the tables above. The RPS number, its date and
// the month of reference are in the document only if it was written without a note number;
// otherwise they read as empty or 0.
bool TNFSeR_SmarAPD::LerXmlRps(TXmlNode* No) {
  TXmlNode* n = No;
  bool ok = false;
  NFSe.IdentificacaoRps.Serie = TextoFilho(n, "codseriedocumento");
  NFSe.IdentificacaoRps.Numero = TextoFilho(n, "numerort");
  NFSe.DataEmissaoRps = SmDataBr(n, "dataemissaort");
  NFSe.Competencia = SmMesAno(TextoFilho(n, "fatorgerador"));
  NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, TextoFilho(n, "codnaturezaoperacao"));
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(n, "inscricaomunicipalemissor");
  NFSe.DataEmissao = SmDataBr(n, "dataemissao");
  auto& t = NFSe.Tomador;
  t.RazaoSocial = TextoFilho(n, "razaotomador");
  t.NomeFantasia = TextoFilho(n, "nomefantasiatomador");
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(n, "cpfcnpjtomador");
  t.IdentificacaoTomador.InscricaoEstadual = TextoFilho(n, "inscricaoestadualtomador");
  t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(n, "inscricaomunicipaltomador");
  // The layout has no municipality code for the taker, so just the foreign case can be restored;
  // "0" stands for a code that is not known. "F" and "J" need no field, as the writer derives them
  // again from the document's length.
  t.Endereco.CodigoMunicipio = TextoFilho(n, "tppessoa") == "O" ? "9999999" : "0";
  t.Endereco.Endereco = TextoFilho(n, "enderecotomador");
  t.Endereco.Numero = TextoFilho(n, "numeroendereco");
  t.Endereco.xMunicipio = TextoFilho(n, "cidadetomador");
  t.Endereco.UF = TextoFilho(n, "estadotomador");
  t.Endereco.xPais = TextoFilho(n, "paistomador");
  t.Endereco.CEP = TextoFilho(n, "ceptomador");
  t.Endereco.Bairro = TextoFilho(n, "bairrotomador");
  t.Contato.Telefone = TextoFilho(n, "fonetomador");
  t.Contato.Email = TextoFilho(n, "emailtomador");
  NFSe.OutrasInformacoes = SmQuebras(TextoFilho(n, "observacao"), FpQuebradeLinha);
  if (TXmlNode* f = proprio::FilhoExato(n, "tbfatura")) {
    // The list is emptied only when the group is present, so instalments already in the model
    // survive a document without "tbfatura". The services below follow the same rule.
    NFSe.CondicaoPagamento.Parcelas.Clear();
    for (TXmlNode* x : f->Childrens().FindAll("fatura")) {
      auto& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = TextoFilho(x, "numfatura");
      p.DataVencimento = SmDataBr(x, "vencimentofatura");
      p.Valor = SmValor(x, "valorfatura");
    }
  }
  if (TXmlNode* s = proprio::FilhoExato(n, "tbservico")) {
    NFSe.Servico.ItemServico.Clear();
    for (TXmlNode* x : s->Childrens().FindAll("servico")) {
      auto& i = NFSe.Servico.ItemServico.New();
      i.Quantidade = SmNumero(x, "quantidade");
      i.Descricao = SmQuebras(TextoFilho(x, "descricao"), FpQuebradeLinha);
      i.CodServ = TextoFilho(x, "codatividade");
      i.ValorUnitario = SmValor(x, "valorunitario");
      i.Aliquota = SmNumero(x, "aliquota");
      // The withholding is kept once for the whole note, so each service overwrites it and the
      // last one decides. Only "true" counts as withheld; "i" reads as stNormal.
      NFSe.Servico.Valores.IssRetido = TextoFilho(x, "impostoretido") == "true" ? stRetencao : stNormal;
      // The total is not part of the layout and is worked out: a quantity of 2 at 150.25 gives
      // 300.50.
      i.ValorTotal = Currency::FromDouble(i.Quantidade * i.ValorUnitario.ToDouble());
    }
  }
  NFSe.Transportadora.xNomeTrans = TextoFilho(n, "razaotransportadora");
  NFSe.Transportadora.xCpfCnpjTrans = TextoFilho(n, "cpfcnpjtransportadora");
  NFSe.Transportadora.xEndTrans = TextoFilho(n, "enderecotransportadora");
  auto& v = NFSe.Servico.Valores;
  v.ValorPis = SmValor(n, "pis");
  v.ValorCofins = SmValor(n, "cofins");
  v.ValorCsll = SmValor(n, "csll");
  v.ValorIr = SmValor(n, "irrf");
  v.ValorInss = SmValor(n, "inss");
  v.JustificativaDeducao = TextoFilho(n, "descdeducoesconstrucao");
  v.ValorDeducoes = SmValor(n, "totaldeducoesconstrucao");
  return true;
}

// Reads the returned note from "nfdok", "NewDataSet" and "NOTA_FISCAL". If that last node is not
// found it returns true with nothing changed but the situation, so callers cannot take true as
// proof of a note.
bool TNFSeR_SmarAPD::LerXmlNfse(TXmlNode* No) {
  NFSe.SituacaoNfse = snNormal;
  TXmlNode* ok = No && No->Name() == "nfdok" ? No : proprio::FilhoExato(No, "nfdok");
  // A level that is not found is passed on as null, so this chain depends on FilhoExato accepting
  // a null parent.
  TXmlNode* n = proprio::FilhoExato(proprio::FilhoExato(ok, "NewDataSet"), "NOTA_FISCAL");
  if (!n) return true;
  bool conv = false;
  NFSe.Numero = TextoFilho(n, "NumeroNota");
  NFSe.CodigoVerificacao = TextoFilho(n, "ChaveValidacao");
  NFSe.DataEmissaoRps = SmDataBr(n, "DataEmissao");
  // The layout is read for one date only, which serves as issue, receipt and reference date as
  // well as the RPS date.
  NFSe.Competencia = NFSe.DataEmissao = NFSe.dhRecebimento = NFSe.DataEmissaoRps;
  NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(conv, TextoFilho(n, "NaturezaOperacao"));
  NFSe.OutrasInformacoes = SmQuebras(TextoFilho(n, "Observacao"), FpQuebradeLinha);
  if (TextoFilho(n, "SituacaoNf") == "Cancelada") {
    NFSe.SituacaoNfse = snCancelado;
    // No cancellation date is read from the document, so the issue date stands in for it.
    NFSe.NfseCancelamento.DataHora = NFSe.DataEmissao;
  }
  NFSe.IdentificacaoRps.Numero = TextoFilho(n, "NumeroRps");
  NFSe.IdentificacaoRps.Tipo = trRPS;
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.Numero);

  auto& p = NFSe.Prestador;
  p.RazaoSocial = TextoFilho(n, "TimbreContribuinteLinha1");
  {
    // The line packs street, number and district, split at the first comma and the first hyphen.
    // "Rua A, 100 - Centro" has them at 5 and 11, so the number is the 11 - 5 - 1 = 5 characters "
    // 100 ", trimmed to "100". A hyphen that comes before the comma cannot end the number, which
    // then runs to the end of the line.
    const std::string l2 = TextoFilho(n, "TimbreContribuinteLinha2");
    const auto virgula = l2.find(','), traco = l2.find('-');
    p.Endereco.Endereco = SmAparado(l2.substr(0, virgula));
    if (virgula != std::string::npos)
      p.Endereco.Numero = SmAparado(l2.substr(virgula + 1, traco == std::string::npos || traco < virgula ? std::string::npos
                                                                                                       : traco - virgula - 1));
    if (traco != std::string::npos) p.Endereco.Bairro = SmAparado(l2.substr(traco + 1));
  }
  {
    // What stands before the first hyphen is dropped and the rest is split at its next hyphen:
    // from "X - Campinas - SP" the rest is "Campinas - SP", giving the municipality and the state.
    // With no hyphen at all both stay empty; with one, the state does.
    const std::string l3 = TextoFilho(n, "TimbreContribuinteLinha3");
    const auto traco = l3.find('-');
    const std::string resto = traco == std::string::npos ? std::string() : SmAparado(l3.substr(traco + 1));
    const auto t2 = resto.find('-');
    p.Endereco.xMunicipio = SmAparado(resto.substr(0, t2));
    p.Endereco.UF = t2 == std::string::npos ? std::string() : SmAparado(resto.substr(t2 + 1));
  }
  p.Contato.Telefone = TextoFilho(n, "TelefoneTomador");
  {
    const std::string l4 = TextoFilho(n, "TimbreContribuinteLinha4");
    const auto pos = l4.find("CPF/CNPJ:");
    // With the label at position 30, the registration is the 8 characters from position 21, ending
    // just ahead of the one before the label, and the document starts at 40, past the
    // nine-character label and one more character. The std::min keeps substr from throwing when
    // the line ends right after the label, and the test against 22 keeps the length from wrapping
    // below zero.
    if (pos != std::string::npos) {
      // Characters 22 to p - 2 (1-based) hold the municipal registration, what follows the label the document.
      p.IdentificacaoPrestador.InscricaoMunicipal = pos > 22 ? SmAparado(l4.substr(21, pos - 22)) : std::string();
      p.IdentificacaoPrestador.CpfCnpj = SmAparado(l4.substr(std::min(l4.size(), pos + 10)));
    }
  }
  auto& t = NFSe.Tomador;
  t.RazaoSocial = TextoFilho(n, "ClienteNomeRazaoSocial");
  t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(n, "ClienteInscricaoMunicipal");
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(n, "ClienteCNPJCPF");
  t.Endereco.Endereco = TextoFilho(n, "ClienteEndereco");
  t.Endereco.Numero = TextoFilho(n, "ClienteNumeroLogradouro");
  t.Endereco.Bairro = TextoFilho(n, "ClienteBairro");
  t.Endereco.CodigoMunicipio = "0";
  t.Endereco.xMunicipio = TextoFilho(n, "ClienteCidade");
  t.Endereco.UF = TextoFilho(n, "ClienteUF");
  t.Endereco.CEP = TextoFilho(n, "ClienteCEP");
  t.Contato.Email = TextoFilho(n, "ClienteEmail");
  t.Contato.Telefone = TextoFilho(n, "ClienteFone");

  auto& s = NFSe.Servico;
  auto& v = s.Valores;
  s.CodigoCnae = s.CodigoTributacaoMunicipio = TextoFilho(n, "CodigoAtividade");
  v.Aliquota = SmNumero(n, "Aliquota");
  // Takes the flag from the node it is given, the note or one of its items, but the amount from
  // the note, because n is captured and "ISSQNCliente" is looked up there. It runs for the note
  // first and then for each item, so the last item's flag is the one that stays.
  const auto retido = [&](TXmlNode* no) {
    if (TextoFilho(no, "ImpostoRetido") == "true") {
      v.IssRetido = stRetencao;
      v.ValorIssRetido = SmValor(n, "ISSQNCliente");
    } else {
      v.IssRetido = stNormal;
    }
  };
  retido(n);
  v.ValorPis = SmValor(n, "Pis");
  v.ValorCofins = SmValor(n, "Cofins");
  v.ValorInss = SmValor(n, "Inss");
  v.ValorIr = SmValor(n, "Irrf");
  v.ValorCsll = SmValor(n, "Csll");
  // The amounts are read above but no rates for them, so the rates are zeroed and do not keep
  // values from an earlier use of the model.
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;

  s.ItemServico.Clear();
  // The service total is the sum of the items, so it must start from zero; a note without "ITENS"
  // ends with 0.
  v.ValorServicos = Currency();
  for (TXmlNode* x : n->Childrens().FindAll("ITENS")) {
    auto& i = s.ItemServico.New();
    i.Quantidade = SmNumero(x, "Quantidade");
    i.ItemListaServico = TextoFilho(x, "CodigoAtividade");
    i.xItemListaServico = DescricaoDoItemServico(i.ItemListaServico);
    i.Descricao = SmQuebras(TextoFilho(x, "Servico"), FpQuebradeLinha);
    // The descriptions are chained with ";" and none is put before the first: "A" and "B" give
    // "A;B".
    s.Discriminacao = s.Discriminacao.empty() ? i.Descricao : s.Discriminacao + ";" + i.Descricao;
    i.ValorUnitario = SmValor(x, "ValorUnitario");
    i.ValorTotal = SmValor(x, "ValorTotal");
    i.Aliquota = SmNumero(x, "Aliquota");
    i.Tributavel = snSim;
    retido(x);
    // The item's rate replaces the one read from the note, so with several items the last one sets
    // the rate used for the ISS after the loop.
    v.Aliquota = i.Aliquota;
    v.ValorServicos += i.ValorTotal;
  }
  // Worked out from the summed services: items of 300.00 and 200.00 at a rate of 5 give 500 * 5 /
  // 100 = 25.00.
  v.ValorIss = Currency::FromDouble(v.ValorServicos.ToDouble() * v.Aliquota / 100);
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // Needs the item sum, the withheld ISS and the federal retentions, so it stays after all three.
  // Services of 500.00 with 25.00 of ISS withheld, 18.25 of federal retentions and no deductions
  // or discounts leave 456.75.
  v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado +
                                          v.ValorIssRetido + v.RetencoesFederais);
  v.BaseCalculo = v.ValorLiquidoNfse;
  // Unlike the net value, this takes off the discounts alone and ignores deductions and withheld
  // taxes.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  LerCampoLink();
  return true;
}

}  // namespace nfse::provider
