/*
 * Converts a note model to the flat "Nota" XML, reads that XML and the issued note back into the
 * model, and exchanges both with the city's SOAP service. Static tables pair each tag with a small
 * lambda; GerarXml, LerXmlNfse and LerXmlRps run through them and handle by hand only the groups
 * that carry conditions. The provider class sets the configuration, creates the writer, reader and
 * client, builds the cancellation request and interprets the replies. When a note is issued, the
 * returned XML is stored in the note list first and the response fields are then copied from the
 * model it filled.
 */
#include "nfse/provider/proprio/ISSLencois.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdlib>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

// These schema file names also serve as the XML namespaces of the two messages, so DefinirPadroes
// uses each constant twice. TratarXmlRetornado searches replies for the first one.
const char* const kNsGeracaoLc = "NotaFiscal-Geracao.xsd";
const char* const kNsCancelamentoLc = "NotaFiscal-Cancelamento.xsd";

Variant TextoLc(std::string s) { return Variant(std::move(s)); }

// The lambdas capture nothing, so they can sit in constexpr tables as plain function pointers.
// Expr must refer to the note as "n". A comma outside parentheses in Expr would split the macro
// arguments.
#define QV_LC_TEXTO(Tag, Min, Max, Oc, Expr) {Tag, tcStr, Min, Max, Oc, [](const TNFSe& n) { return TextoLc(Expr); }}
// Fixes the minimum length and the occurrence at 1, so a table row gives just the type, the
// maximum length and the value.
#define QV_LC_VALOR(Tag, Tipo, Max, Expr) {Tag, Tipo, 1, Max, 1, [](const TNFSe& n) { return Variant(Expr); }}

constexpr TElemento<TNFSe> kPASNFLc[] = {
    QV_LC_TEXTO("Numero", 1, 5, 1, n.Numero),
    {"Data", tcDat, 10, 10, 1, [](const TNFSe& n) { return Variant(n.DataEmissao); }},
};

// The city goes out as exactly seven digits, and SoDigitos removes any punctuation the model
// holds. There is no state element here, which is why LerXmlRps has to look the state up.
constexpr TElemento<TNFSe> kEnderecoTomadorLc[] = {
    QV_LC_TEXTO("Logradouro", 1, 55, 1, n.Tomador.Endereco.Endereco),
    QV_LC_TEXTO("Numero", 1, 15, 1, n.Tomador.Endereco.Numero),
    QV_LC_TEXTO("Complemento", 1, 25, 1, n.Tomador.Endereco.Complemento),
    QV_LC_TEXTO("Bairro", 1, 75, 1, n.Tomador.Endereco.Bairro),
    QV_LC_TEXTO("Municipio", 7, 7, 1, qv::text::SoDigitos(n.Tomador.Endereco.CodigoMunicipio)),
};

// The version "1.1" is fixed here and repeated as a literal in the template of
// MontarPedidoCancelaNFSe, so both places must change together.
constexpr TElemento<TNFSe> kAntesDoTomadorLc[] = {
    QV_LC_TEXTO("Versao", 1, 3, 1, std::string("1.1")),
    QV_LC_TEXTO("InscricaoMunicipal", 1, 15, 1, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal),
};

// GerarXml writes this table directly under "Nota", after the Tomador element. EnviarEmail and
// TributacaoISS are constants that do not depend on the note.
constexpr TElemento<TNFSe> kValoresLc[] = {
    QV_LC_TEXTO("CidadeExecucao", 1, 7, 0, n.Servico.CodigoMunicipio),
    QV_LC_TEXTO("Descricao", 1, 1000, 1, n.Servico.Discriminacao),
    QV_LC_VALOR("ValorTotal", tcDe2, 15, n.Servico.Valores.ValorServicos),
    QV_LC_VALOR("ValorDeducao", tcDe2, 15, n.Servico.Valores.ValorDeducoes),
    QV_LC_VALOR("Aliquota", tcDe6, 10, n.Servico.Valores.Aliquota),
    QV_LC_VALOR("ValorPIS", tcDe2, 15, n.Servico.Valores.ValorPis),
    QV_LC_VALOR("ValorCOFINS", tcDe2, 15, n.Servico.Valores.ValorCofins),
    QV_LC_VALOR("RetencaoIRRF", tcDe2, 15, n.Servico.Valores.ValorIr),
    QV_LC_VALOR("RetencaoINSS", tcDe2, 15, n.Servico.Valores.ValorInss),
    // The system takes the PIS and COFINS retained as the values declared above.
    QV_LC_VALOR("RetencaoPIS", tcDe2, 15, n.Servico.Valores.ValorPis),
    QV_LC_VALOR("RetencaoCOFINS", tcDe2, 15, n.Servico.Valores.ValorCofins),
    QV_LC_VALOR("RetencaoCSLL", tcDe2, 15, n.Servico.Valores.ValorCsll),
    QV_LC_VALOR("EnviarEmail", tcInt, 1, 1),
    QV_LC_VALOR("TributacaoISS", tcInt, 1, 0),
};

// Obrigacao is 1 when the taker is responsible for the retention and 0 for anyone else; LerXmlRps
// maps the same two values back. Aliquota repeats the rate already written from kValoresLc.
constexpr TElemento<TNFSe> kRecolhimentoForaLc[] = {
    QV_LC_VALOR("Aliquota", tcDe6, 10, n.Servico.Valores.Aliquota),
    QV_LC_VALOR("Obrigacao", tcInt, 1, n.Servico.ResponsavelRetencao == rtTomador ? 1 : 0),
};
#undef QV_LC_TEXTO
#undef QV_LC_VALOR

// ---- Reading -----------------------------------------------------------------------------------------------

using proprio::MoedaDecimal;

// A date "yyyy-mm-dd", with its time after a "T" or a blank when there is one; no date when it does not read.
dfe::TDateTime DataLc(std::string s) {
  // An empty text gives 0, the value the rest of this code treats as "no date".
  if (s.empty()) return 0;
  // Both replacements bring the text to the mask used below: "2024-03-15 10:20:30" becomes
  // "2024/03/15T10:20:30".
  qv::text::TrocaTodos(s, "-", "/");
  qv::text::TrocaTodos(s, " ", "T");
  try {
    return XmlBase::LerDataHora(s, "YYYY/MM/DD");
  } catch (const std::exception&) {
    // A date that cannot be read must not stop the reading of an otherwise good note, so the
    // exception ends here as 0.
    return 0;
  }
}

// Text that is not a number gives 0, which GerarXml treats as no city because it tests
// MunicipioIncidencia for 1 or more. "3550308" gives 3550308 and "abc" gives 0.
int InteiroLc(const std::string& s) {
  return qv::text::LeDigitos<int>(s).value_or(0);
}

// Turns the configured break mark into real line breaks: with "|" as the mark, "a|b" becomes "a",
// a CR LF and "b". An empty mark leaves the text as it came, since there is nothing to search for.
std::string QuebrasLc(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

// Expr is an assignment that must use the names "n" for the note and "s" for the text of the
// element.
#define QV_LC_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// "Inscricao" carries the issuer's CPF or CNPJ here, while the municipal registration has a tag of
// its own.
constexpr TLeitura<TNFSe> kPrestadorLc[] = {
    QV_LC_LE("Inscricao", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_LC_LE("InscricaoMunicipal", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_LC_LE("RazaoSocial", n.Prestador.RazaoSocial = s),
    QV_LC_LE("NomeFantasia", n.Prestador.NomeFantasia = s),
};
// City code and state are assigned in a chain, so one element fills both the issuer's address and
// the issuing body. LerXmlNfse later compares the taker's city with the code stored here.
constexpr TLeitura<TNFSe> kEnderecoPrestadorLc[] = {
    QV_LC_LE("Logradouro", n.Prestador.Endereco.Endereco = s),
    QV_LC_LE("Numero", n.Prestador.Endereco.Numero = s),
    QV_LC_LE("Complemento", n.Prestador.Endereco.Complemento = s),
    QV_LC_LE("Bairro", n.Prestador.Endereco.Bairro = s),
    QV_LC_LE("CidadeIBGE", n.Prestador.Endereco.CodigoMunicipio = n.OrgaoGerador.CodigoMunicipio = s),
    QV_LC_LE("Cidade", n.Prestador.Endereco.xMunicipio = s),
    QV_LC_LE("Estado", n.Prestador.Endereco.UF = n.OrgaoGerador.Uf = s),
    QV_LC_LE("Cep", n.Prestador.Endereco.CEP = s),
};
constexpr TLeitura<TNFSe> kAtividadeLc[] = {
    QV_LC_LE("Codigo", n.Servico.ItemListaServico = s),
    QV_LC_LE("Descricao", n.Servico.xItemListaServico = s),
    QV_LC_LE("CidadeExecucao", n.Servico.CodigoMunicipio = s),
};
constexpr TLeitura<TNFSe> kTomadorNfseLc[] = {
    QV_LC_LE("Inscricao", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_LC_LE("InscricaoMunicipal", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_LC_LE("Nome", n.Tomador.RazaoSocial = s),
    QV_LC_LE("Email", n.Tomador.Contato.Email = s),
};
// Read after the issuer's address, because the taker's type is decided by comparing the two city
// codes.
constexpr TLeitura<TNFSe> kEnderecoTomadorNfseLc[] = {
    QV_LC_LE("CidadeIBGE", n.Tomador.Endereco.CodigoMunicipio = s),
    QV_LC_LE("Logradouro", n.Tomador.Endereco.Endereco = s),
    QV_LC_LE("Numero", n.Tomador.Endereco.Numero = s),
    QV_LC_LE("Complemento", n.Tomador.Endereco.Complemento = s),
    QV_LC_LE("Bairro", n.Tomador.Endereco.Bairro = s),
    QV_LC_LE("Cidade", n.Tomador.Endereco.xMunicipio = s),
    QV_LC_LE("Estado", n.Tomador.Endereco.UF = s),
    QV_LC_LE("Cep", n.Tomador.Endereco.CEP = s),
};
// In an issued note the Retencao tags are flags and not amounts, so they are absent from this
// table and go through RetidoLc. In the RPS the same tags hold amounts, as kValoresRpsLc shows.
constexpr TLeitura<TNFSe> kValoresNfseLc[] = {
    QV_LC_LE("BaseDeCalculo", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_LC_LE("ValorISS", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_LC_LE("ValorTotal", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_LC_LE("ValorDeducao", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_LC_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_LC_LE("ValorPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_LC_LE("ValorCOFINS", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
};
// ValorPIS and RetencaoPIS both end in ValorPis, and the COFINS pair does the same in ValorCofins.
// The writer fills each pair from that single field, so a document made by GerarXml reads back to
// the same amount.
constexpr TLeitura<TNFSe> kValoresRpsLc[] = {
    QV_LC_LE("CidadeExecucao", n.Servico.CodigoMunicipio = s),
    QV_LC_LE("Descricao", n.Servico.Descricao = s),
    QV_LC_LE("ValorTotal", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_LC_LE("ValorDeducao", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_LC_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_LC_LE("ValorPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_LC_LE("ValorCOFINS", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_LC_LE("RetencaoIRRF", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_LC_LE("RetencaoINSS", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_LC_LE("RetencaoPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_LC_LE("RetencaoCOFINS", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_LC_LE("RetencaoCSLL", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
};
constexpr TLeitura<TNFSe> kRecolhimentoForaLeLc[] = {
    QV_LC_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
};
#undef QV_LC_LE

// A retention flag of a returned note: 0 retained, anything else not.
TnfseSimNao RetidoLc(TXmlNode* raiz, const char* tag) {
  // 0 as the system writes it (0, 0.0, 0,4): what rounds to none, without making an integer of 1e300.
  return std::fabs(proprio::NumeroDecimal(TextoFilho(raiz, tag))) < 0.5 ? snSim : snNao;
}

// Accepts a null node and passes the null on, so lookups can be chained without a test at each
// level. The name is matched whatever the namespace.
TXmlNode* FilhoLc(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

}  // namespace

// Writes the RPS in the order the elements are appended: version and registration, PASNF, Tomador,
// the service values and, when it applies, RecolhimentoFora. The tree is handed to the document
// only at the end.
bool TNFSeW_ISSLencois::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();

  auto raiz = CriarElemento("Nota");
  raiz->SetNamespace(FpAOwner.ConfigMsgDados().XmlRps.xmlns);
  // The identifier joins the digits of the RPS number and the series: number "12" with series "A"
  // gives "12A".
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;

  EscreverElementos<TNFSe>(*this, *raiz, "#", kAntesDoTomadorLc, NFSe);
  raiz->AppendChild(EscreverGrupo<TNFSe>(*this, "PASNF", "#1", kPASNFLc, NFSe));

  const auto& t = NFSe.Tomador;
  // The Tomador element is created before the test and appended in either case, so a note with no
  // taker data still carries an empty Tomador.
  auto tomador = CriarElemento("Tomador");
  // One filled field among document, name, street, phone and e-mail is enough to write the taker
  // in full.
  if (!t.IdentificacaoTomador.CpfCnpj.empty() || !t.RazaoSocial.empty() || !t.Endereco.Endereco.empty() ||
      !t.Contato.Telefone.empty() || !t.Contato.Email.empty()) {
    // AdicionarCampo can return no node, and in that case nothing is appended. The node is moved
    // into Tomador, which owns it from then on.
    const auto campo = [&](XmlBase::TTipoCampo tipo, const char* tag, int min, int max, int oc, Variant v) {
      if (auto no = AdicionarCampo(tipo, "#1", tag, min, max, oc, std::move(v), "")) tomador->AppendChild(std::move(no));
    };
    // A taker whose state is "EX" is written without the CPF_CNPJ element; for other states the
    // document goes out as digits alone.
    if (t.Endereco.UF != "EX") campo(tcStr, "CPF_CNPJ", 11, 14, 1, TextoLc(qv::text::SoDigitos(t.IdentificacaoTomador.CpfCnpj)));
    campo(tcStr, "Nome", 1, 50, 0, TextoLc(t.RazaoSocial));
    tomador->AppendChild(EscreverGrupo<TNFSe>(*this, "Endereco", "#1", kEnderecoTomadorLc, NFSe));
    campo(tcStr, "Email", 1, 50, 1, TextoLc(t.Contato.Email));
    // The kind of issuer, told by the issuer's own document.
    const bool cnpj = qv::text::SoDigitos(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj).size() > 11;
    campo(tcStr, "Particular", 1, 1, 1, TextoLc(cnpj ? "0" : "1"));
  }
  raiz->AppendChild(std::move(tomador));

  EscreverElementos<TNFSe>(*this, *raiz, "#", kValoresLc, NFSe);
  // RecolhimentoFora depends on a city of incidence being set in the model; 0 leaves the group
  // out.
  if (NFSe.Servico.MunicipioIncidencia >= 1)
    raiz->AppendChild(EscreverGrupo<TNFSe>(*this, "RecolhimentoFora", "#1", kRecolhimentoForaLc, NFSe));
  // The move empties raiz, so every element has to be appended before this point.
  Document().SetRoot(std::move(raiz));
  return true;
}

// Loads the text, decides which of the two "Nota" shapes it is and passes the root to the matching
// reader. An empty text or a document without a root raises EDFeException instead of returning
// false.
bool TNFSeR_ISSLencois::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // Both shapes have the same root name, so the kind is told by PASNF, the group GerarXml writes.
  // An issued note has "PAS" instead, which is why the search needs the longer word.
  tpXML = Arquivo.find("PASNF") != std::string::npos ? txmlRPS : txmlNFSe;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The readers work on nodes owned by the document, so it may be cleared only after they return;
  // the result is kept in r until then.
  Document().Clear();
  return r;
}

// The groups the note needs (Prestador, Cancelamento, the taker's Endereco) are skipped when missing: what
// they hold stays as the model had it, and nothing missing is ever read through.
bool TNFSeR_ISSLencois::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // Only the text "0" marks a cancelled note; any other text counts as normal. The same answer
  // sets both the note's state and the RPS status.
  const bool cancelada = TextoFilho(Raiz, "Situacao") == "0";
  n.SituacaoNfse = cancelada ? snCancelado : snNormal;
  n.StatusRps = cancelada ? srCancelado : srNormal;
  n.Numero = TextoFilho(Raiz, "Numero");
  n.DataEmissao = n.Competencia = DataLc(TextoFilho(Raiz, "EmissaoData"));
  n.CodigoVerificacao = TextoFilho(Raiz, "CodigoValidacao");
  n.NfseSubstituida.clear();
  n.RegimeEspecialTributacao = retNenhum;
  n.RpsSubstituido.Numero.clear();
  n.RpsSubstituido.Serie.clear();
  n.RpsSubstituido.Tipo = trRPS;

  if (TXmlNode* p = FilhoLc(Raiz, "Prestador")) {
    LerElementos<TNFSe>(p, kPrestadorLc, n);
    // Only "0" means the issuer is outside the Simples regime; any other text is taken as inside
    // it.
    n.OptanteSimplesNacional = TextoFilho(p, "SuperSimples") == "0" ? snNao : snSim;
    if (TXmlNode* e = FilhoLc(p, "Endereco")) {
      LerElementos<TNFSe>(e, kEnderecoPrestadorLc, n);
      n.Prestador.Endereco.CodigoPais = 1058;
      n.Prestador.Endereco.xPais = "BRASIL";
    }
    // The city of incidence is taken to be the issuer's own city, so this has to follow the
    // address. If the address group is missing, the code already in the model is used.
    n.Servico.MunicipioIncidencia = InteiroLc(n.Prestador.Endereco.CodigoMunicipio);
    LerElementos<TNFSe>(FilhoLc(p, "Atividade"), kAtividadeLc, n);
  }
  if (TXmlNode* pas = FilhoLc(Raiz, "PAS")) {
    n.IdentificacaoRps.Tipo = trRPS;
    n.IdentificacaoRps.Serie.clear();
    n.IdentificacaoRps.Numero = TextoFilho(pas, "Numero");
    n.DataEmissaoRps = DataLc(TextoFilho(pas, "DataGeracao"));
    n.dhRecebimento = DataLc(TextoFilho(pas, "DataProcessamento"));
  }
  // The break marks are replaced before the items are extracted, so ExtrairItensDaDiscriminacao
  // works on the text with real line breaks.
  n.Servico.Discriminacao = QuebrasLc(TextoFilho(Raiz, "Descricao"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);

  if (TXmlNode* t = FilhoLc(Raiz, "Tomador")) {
    LerElementos<TNFSe>(t, kTomadorNfseLc, n);
    n.Tomador.Contato.Telefone.clear();
    n.Tomador.Endereco.TipoLogradouro.clear();
    if (TXmlNode* e = FilhoLc(t, "Endereco")) {
      LerElementos<TNFSe>(e, kEnderecoTomadorNfseLc, n);
      // Type "1" is a company, local when its city code is empty or equal to the issuer's and from
      // outside otherwise. With the issuer in "3550308", a taker in "3550308" is tpPJdoMunicipio
      // and one in "3304557" is tpPJforaMunicipio. Any other type is a person.
      if (TextoFilho(e, "TipoPessoa") == "1") {
        const std::string cod(qv::text::Apara(n.Tomador.Endereco.CodigoMunicipio));
        n.Tomador.IdentificacaoTomador.Tipo =
            cod.empty() || cod == n.Prestador.Endereco.CodigoMunicipio ? tpPJdoMunicipio : tpPJforaMunicipio;
      } else {
        n.Tomador.IdentificacaoTomador.Tipo = tpPF;
      }
    }
  }
  LerElementos<TNFSe>(Raiz, kValoresNfseLc, n);
  v.RetidoIr = RetidoLc(Raiz, "RetencaoIRRF");
  v.RetidoInss = RetidoLc(Raiz, "RetencaoINSS");
  v.RetidoPis = RetidoLc(Raiz, "RetencaoPIS");
  v.RetidoCofins = RetidoLc(Raiz, "RetencaoCOFINS");
  v.RetidoCsll = RetidoLc(Raiz, "RetencaoCSLL");
  // This sum needs the amounts filled by kValoresNfseLc just above. That table brings only PIS and
  // COFINS; INSS, IR and CSLL enter with what the model already holds.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // With services of 1000.00, PIS 6.50, COFINS 30.00 and the rest zero, the federal retentions are
  // 36.50 and the net value is 963.50. None of the tables above fills the other retentions, the
  // retained ISS or the discounts, so they come from the model.
  v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                       v.DescontoIncondicionado - v.DescontoCondicionado;
  // The total takes off just the two discounts and no retention, so the example above keeps
  // 1000.00.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;

  if (TXmlNode* c = FilhoLc(Raiz, "Cancelamento")) {
    n.NfseCancelamento.DataHora = DataLc(TextoFilho(c, "DataCancelamento"));
    // DataLc returns 0 for a missing or unreadable date, so the cancellation counts as done only
    // when it has a valid date.
    n.NfseCancelamento.Sucesso = n.NfseCancelamento.DataHora > 0;
    n.NfseCancelamento.Pedido.CodigoCancelamento = TextoFilho(c, "MotivoCodigo");
  }
  if (TXmlNode* lista = FilhoLc(Raiz, "Informacoes")) {
    const auto itens = lista->Childrens().FindAllAnyNs("Informacao");
    // Without entries, the additional information in the model is left untouched.
    if (!itens.empty()) {
      std::string texto;
      // Each entry gets a break in front and the trim below removes the first one, so "a" and "b"
      // end as two lines with no blank line before them.
      for (TXmlNode* i : itens) texto += "\r\n" + i->Content();
      n.InformacoesComplementares = QuebrasLc(std::string(qv::text::Apara(texto)), FpQuebradeLinha);
    }
  }
  // Built from the number read above, so note 15 gets the name "15-nfse.xml".
  n.NomeArq = n.Numero + "-nfse.xml";
  LerCampoLink();
  return true;
}

// Reads back what GerarXml wrote. Groups that are missing are skipped and leave the model as it
// was.
bool TNFSeR_ISSLencois::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipal");
  if (TXmlNode* p = FilhoLc(Raiz, "PASNF")) {
    n.Numero = TextoFilho(p, "Numero");
    n.DataEmissao = DataLc(TextoFilho(p, "Data"));
  }
  if (TXmlNode* t = FilhoLc(Raiz, "Tomador")) {
    n.Tomador.IdentificacaoTomador.CpfCnpj = TextoFilho(t, "CPF_CNPJ");
    n.Tomador.RazaoSocial = TextoFilho(t, "Nome");
    if (TXmlNode* e = FilhoLc(t, "Endereco")) {
      auto& end = n.Tomador.Endereco;
      end.Endereco = TextoFilho(e, "Logradouro");
      end.Numero = TextoFilho(e, "Numero");
      end.Complemento = TextoFilho(e, "Complemento");
      end.Bairro = TextoFilho(e, "Bairro");
      end.CodigoMunicipio = TextoFilho(e, "Municipio");
      std::string uf, nome;
      // The document has only the city code, so name and state come from the city table. The name
      // is replaced in every case, but a state already in the model is kept.
      BuscarMunicipioNoIni(InteiroLc(end.CodigoMunicipio), uf, nome);
      end.xMunicipio = nome;
      if (end.UF.empty()) end.UF = uf;
    }
    n.Tomador.Contato.Email = TextoFilho(t, "Email");
  }
  LerElementos<TNFSe>(Raiz, kValoresRpsLc, n);
  // Read after the general values, so an Aliquota in this group replaces the one taken from the
  // root.
  if (TXmlNode* r = FilhoLc(Raiz, "RecolhimentoFora")) {
    n.Servico.ResponsavelRetencao = TextoFilho(r, "Obrigacao") == "1" ? rtTomador : rtPrestador;
    LerElementos<TNFSe>(r, kRecolhimentoForaLeLc, n);
  }
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderISSLencois::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.CancelarNfse = true;
  // This sets the issuing namespace for the messages as a group, so the cancellation's own
  // namespace has to be assigned after it.
  AplicarNameSpaceMensagens(kNsGeracaoLc);
  GetConfigMsgDados().CancelarNFSe.xmlns = kNsCancelamentoLc;
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  e.GerarNFSe = kNsGeracaoLc;
  e.CancelarNFSe = kNsCancelamentoLc;
}

// The writer is given this provider, whose configuration GerarXml reads through FpAOwner; the same
// holds for the reader below.
std::unique_ptr<TNFSeWClass> TNFSeProviderISSLencois::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_ISSLencois>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderISSLencois::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ISSLencois>(*this, aNFSe);
}

// The content type matches the SOAP 1.2 base class of the client. The address depends on the
// method and on the configured environment.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderISSLencois::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceISSLencois>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "application/soap+xml");
}

// The RPS is itself the whole request, so the XML is passed on with no batch envelope around it.
void TNFSeProviderISSLencois::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = Params.Xml;
}

// Checks the fields one by one and stops at the first that is missing, so one call reports one
// error and ArquivoEnvio stays unset. The request is built only once number, RPS, date, reason,
// code and verification code are all there.
void TNFSeProviderISSLencois::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.NumeroRps == 0) return proprio::ErroMotor(Response, "X102", " - PAS");
  if (inf.DataEmissaoNFSe == 0) return proprio::ErroMotor(Response, "X122");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  if (inf.CodCancelamento.empty()) return proprio::ErroMotor(Response, "X109");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  // The date is the issue date of the note being cancelled, written as "2024-03-15". The namespace
  // is the cancellation schema's, not the issuing one.
  Response.ArquivoEnvio = PreencherModelo(
      "<Nota xmlns=\"%NS%\"><Versao>1.1</Versao><InscricaoMunicipal>%IM%</InscricaoMunicipal><PASNF><Numero>%RPS%"
      "</Numero><Data>%DATA%</Data></PASNF><NotaNumero>%NF%</NotaNumero><CodigoValidacao>%CV%</CodigoValidacao>"
      "<DescricaoCancelamento>%MOT%</DescricaoCancelamento><CodigoCancelamento>%COD%</CodigoCancelamento></Nota>",
      {{"NS", kNsCancelamentoLc},
       {"IM", qv::text::Apara(Configuracoes().Geral().Emitente.InscMun)},
       {"RPS", std::to_string(inf.NumeroRps)},
       {"DATA", dfe::FormatDateTime("yyyy-mm-dd", inf.DataEmissaoNFSe)},
       {"NF", inf.NumeroNFSe},
       {"CV", inf.CodVerificacao},
       {"MOT", inf.MotCancelamento},
       {"COD", inf.CodCancelamento}});
}

void TNFSeProviderISSLencois::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                   const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = Raiz->Childrens().FindAnyNs(AListTag);
  // Messages are looked for inside the list element or, when the reply has none, directly under
  // the given node.
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Codigo");
    e.Descricao = TextoFilho(m, "Descricao");
    e.Correcao = TextoFilho(m, "AvisoTecnico");
    // A message with no Descricao child still keeps its text: the whole content of the element
    // becomes the description.
    if (e.Descricao.empty()) e.Descricao = std::string(qv::text::Apara(m->Content()));
  }
}

void TNFSeProviderISSLencois::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Erros", "Erro");
    // A refusal ends the reading here, so the service's own messages are not joined by a second
    // error about the missing Retorno.
    if (Response.Erros.Count() > 0) return;
    TXmlNode* ret = FilhoLc(raiz, "Retorno");
    if (!ret) return proprio::ErroMotor(Response, "X201");
    Response.Link = TextoFilho(ret, "url");
    TXmlNode* nota = FilhoLc(ret, "Nota");
    if (!nota) return proprio::ErroMotor(Response, "X203");
    auto& notas = Componente().NotasFiscais();
    // Requests go out one note at a time, so the reply belongs to the first note in the list; a
    // null is passed when the list is empty. The fields copied below come from the model after
    // this call.
    TNotaFiscal& n = GuardarXmlNotaRetornada(notas.Count() > 0 ? &notas[0] : nullptr, nota->OuterXml());
    const TNFSe& f = n.NFSe();
    Response.CodigoVerificacao = f.CodigoVerificacao;
    Response.NumeroNota = f.Numero;
    Response.NumeroLote = f.NumeroLote;
    Response.Data = f.DataEmissao;
    Response.DataCanc = f.NfseCancelamento.DataHora;
    Response.NumeroRps = f.IdentificacaoRps.Numero;
    // The address given beside the note replaces the link in the model, and this is done before
    // the note's file is written.
    n.NFSe().Link = Response.Link;
    GravarArquivoNota(n);
  });
}

void TNFSeProviderISSLencois::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Erros", "Erro");
    TXmlNode* ret = FilhoLc(raiz, "Retorno");
    if (!ret) return proprio::ErroMotor(Response, "X201");
    Response.Link = TextoFilho(ret, "url");
    TXmlNode* nota = FilhoLc(ret, "Nota");
    if (!nota) return proprio::ErroMotor(Response, "X203");
    Response.CodigoVerificacao = TextoFilho(nota, "CodigoValidacao");
    Response.NumeroNota = Response.RetCancelamento->NumeroNota = TextoFilho(nota, "Numero");
    // The Cancelamento group is the proof of cancellation: without it the reply is recorded as
    // error X209. The dates and the success texts are set only when the group also holds a PAS.
    if (TXmlNode* canc = FilhoLc(nota, "Cancelamento")) {
      if (TXmlNode* pas = FilhoLc(canc, "PAS")) {
        auto& r = *Response.RetCancelamento;
        Response.Data = Response.DataCanc = DataLc(TextoFilho(pas, "DataGeracao"));
        r.DataHora = DataLc(TextoFilho(pas, "DataProcessamento"));
        r.Situacao = "Nota Cancelada";
        r.Sucesso = r.MsgCanc = "NFS-e Cancelada com Sucesso";
      }
    } else {
      proprio::ErroMotor(Response, "X209");
    }
    auto& notas = Componente().NotasFiscais();
    // The returned XML is stored in either case, also after the error above.
    GuardarXmlNotaRetornada(notas.Count() > 0 ? &notas[0] : nullptr, nota->OuterXml());
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceISSLencois::Chamar(const char* Operacao, const char* Inscricao, const std::string& Msg) {
  // Keeps the message as it was before escaping.
  FPMsgOrig = Msg;
  const std::string& im = FPConfiguracoes.Geral().Emitente.InscMun;
  // The message escaped whole, "&" included: an entity already in it must reach the service's parser as such.
  const std::string corpo = std::string("<apl2:") + Operacao + "><apl2:" + Inscricao + ">" + dfeAuxiliar::EscaparXML(im) +
                            "</apl2:" + Inscricao + "><apl2:validacao>" +
                            dfeAuxiliar::EscaparXML(FPConfiguracoes.Geral().Emitente.WSSenha) +
                            "</apl2:validacao><apl2:xml>" + dfeAuxiliar::EscaparXML(Msg) + "</apl2:xml></apl2:" +
                            Operacao + ">";
  // The SOAP action is the namespace followed directly by the operation, since the namespace
  // already ends in a slash. The reply is looked for in the operation's name plus "Result", for
  // example "GerarNotaFiscalResult".
  return Executar(std::string(kNameSpaceISSLencois) + Operacao, corpo, {std::string(Operacao) + "Result"},
                  {std::string("xmlns:apl2=\"") + kNameSpaceISSLencois + "\""});
}

// The header argument is unused: registration and password travel as elements of the call. The
// registration's element name differs between operations, "inscricaoMunicipal" here and
// "inscricao" when cancelling.
std::string TNFSeXWebserviceISSLencois::GerarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("GerarNotaFiscal", "inscricaoMunicipal", AMSG);
}

std::string TNFSeXWebserviceISSLencois::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("CancelarNotaFiscal", "inscricao", AMSG);
}

// The reply holds the note as escaped text, so entities are decoded first; only then can the inner
// XML declaration be found and removed. The issuing namespace goes last, after the spaces have
// been tidied.
std::string TNFSeXWebserviceISSLencois::TratarXmlRetornado(const std::string& aXML) {
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap12::TratarXmlRetornado(aXML));
  // Erases the first declaration, "?>" included. In "ab<?xml?>cd" the start is 2 and the end mark
  // is at 7, so 7 characters go and "abcd" remains. An unclosed "<?" is left alone.
  if (const auto ini = r.find("<?"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  r = XmlBase::RemoverCaracteresDesnecessarios(XmlBase::RemoverEspacosEntreTags(r));
  qv::text::TrocaTodos(r, std::string(" xmlns=\"") + kNsGeracaoLc + "\"", "");
  return r;
}

}  // namespace nfse::provider
