// Records filled into the fiscal document: each kind of note (regimes, services, fuel, import,
// export, vehicle, return, contingency, interstate consumer) becomes a signed XML equal to its
// golden file, valid against the schemas, whose signature xmlsec1 verifies and which the local
// authority's rules accept; notes broken one rule at a time are refused with the rule's code.
#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/PreencheNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/envio/EnvioLote.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/tests/ErroSchema.h"
#include "core/base/Erros.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/registro/NFe.h"
#include "engines/regras/RegrasDFe.h"
#include "platform/data/Currency.h"
#include "platform/text/Arquivo.h"
#include "standins/FakeSefaz.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>

namespace fs = std::filesystem;
using qv::data::Currency;
using qv::data::Variant;
using qv::nfe::TNFe;

namespace {

// Rows are made as shared pointers because the lists of the note hold them so. A case can push a
// row and keep its own handle to set more fields on it afterwards, as Item does for its callers.
std::shared_ptr<qv::core::TClasseBase> Linha(const char* classe) { return std::make_shared<qv::core::TClasseBase>(classe); }
// Turns a literal amount into a Variant holding a Currency. The result of the parse is
// dereferenced without a check, so the text must be a well-formed decimal with a dot, such as
// "0.333" or "1.65".
Variant R(const char* v) { return Variant(*Currency::Parse(v)); }

// A record and the texts its mapping does not join (recipient, product, code texts).
struct Caso {
  std::string nome;
  // The company's data by key, copied nowhere else: Preenche gives the filler a lookup into this
  // map, where an absent key reads as empty text. TIPOIMPOSTO must hold a number, since
  // CompletaIbsCbs converts it with std::stoi.
  std::map<std::string, std::string> empresa;
  TNFe nfe;
  // The joined texts are kept by record and key, not in the record itself. The same key can
  // therefore hold different texts on the header and on each item, as CFOP does here.
  qv::nfe::TComplementosNFe comp;
  // Handed unchanged to the filling context. Zero is the ordinary emission; a case that needs
  // another form sets it before Preenche runs.
  int formaEmissao = 0;
};

// The regime goes into TIPOIMPOSTO and is what sets the companies of the cases apart: "1" for the
// normal regime, "3" for Simples, "4" for the MEI case, and "6" for the company past the sub-limit
// in CasoSimples. Everything else stays equal, so a difference between two golden files does not
// come from the issuer's address or registration.
std::map<std::string, std::string> EmpresaSP(const std::string& regime = "1") {
  return {{"CODIGO", "1"},          {"CNPJ", "11.222.333/0001-81"}, {"IE", "110042490114"}, {"RAZAO", "EMPRESA TESTE LTDA"},
          {"FANTASIA", "TESTE"},    {"TELEFONE", "1133334444"},     {"CEP", "01310-100"},   {"ENDERECO", "AV PAULISTA"},
          {"NUMERO", "1000"},       {"BAIRRO", "BELA VISTA"},       {"CODMUNICIPIO", "3550308"},
          {"CIDADE", "SAO PAULO"},  {"UF", "SP"},                   {"TIPOIMPOSTO", regime}, {"TIPOEMPRESA", "0"}};
}

// Adds several texts to one record at a time. The cases count on a later definition taking the
// place of an earlier one: Cabecalho gives the header CFOP 5102 and the export case then defines
// 7101. Values go in as text; where a number is wanted, the cases call comp.Define directly.
void Define(Caso& c, const qv::core::TClasseBase& o, const std::map<std::string, std::string>& v) {
  for (const auto& [k, x] : v) c.comp.Define(o, k, Variant(x));
}

// The notes are written on a fixed day (a contingency entered at 10:45): the authority receives them then.
const long long kRecebida = *dfe::regras::SegundosDe("2026-12-18T10:46:00-03:00");

// The header of a sale within the state to a contributor company, fixed day and time.
void Cabecalho(Caso& c, int numero) {
  // Fills the header for note `numero`, which must differ between cases because the record code
  // and the numeric code come from it. Note 101 gets CODIGO 1001 and numeric code 40000000 + 101 x
  // 1357 = 40137057. The numeric code must not equal the note's number, which the authority
  // refuses with 897.
  auto& n = c.nfe;
  // The date carries midnight and the time of day goes apart in HORAEMISSAO. 10:30 comes before
  // both the filling clock of 10:45 and the reception at 10:46, so the note is not received before
  // it is issued.
  const qv::data::DateTime dia(qv::data::Date(2026, 12, 18), qv::data::Time());
  for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODIGO", Variant(900 + numero)}, {"MODELONOTA", Variant(55)}, {"SERIENOTA", Variant(1)},
           {"NUMERONFE", Variant(numero)}, {"CODIGONUMERICONFE", Variant(40000000 + numero * 1357)},
           {"TIPOOPERACAO", Variant(1)}, {"FINALIDADENOTA", Variant(1)}, {"CODCFOP", Variant(243)},
           {"NATUREZAOPERACAO", Variant("VENDA DE MERCADORIA")}, {"INDICACAODESTINO", Variant(1)},
           {"DATAHORAEMISSAO", Variant(dia)}, {"DATAHORASAIDAENTRADA", Variant(dia)}, {"HORAEMISSAO", Variant("10:30:00")},
           {"INDFINAL", Variant(0)}, {"VERSAOPROC", Variant("Quorvane 1.0")}, {"MODALIDADEFRETE", Variant(9)},
           {"STATUS", Variant("G")}})
    n.SetCampo(k, v);
  // A recipient in the issuer's own state, matching INDICACAODESTINO 1 and CFOP 5102. A case that
  // moves the recipient must redefine state, city, postal code and CFOP together and change
  // INDICACAODESTINO, or the destination rules (733, 773) are broken.
  Define(c, n, {{"CFOP", "5102"}, {"CNPJDESTINATARIO", "11.444.777/0001-61"}, {"IEJURIDICADESTINATARIO", "110042490114"},
                {"NOMERAZAOSOCIAL", "CLIENTE TESTE SA"}, {"ENDERECODESTINATARIO", "RUA A"},
                {"NUMEROENDDESTINATARIO", "10"}, {"BAIRRODESTINATARIO", "CENTRO"},
                {"CODCIDADEDESTINATARIO", "3550308"}, {"CIDADEDESTINATARIO", "SAO PAULO"}, {"UFDESTINATARIO", "SP"},
                {"CEPDESTINATARIO", "01001-000"}, {"CODPAISDESTINATARIO", "1058"}, {"PAISDESTINATARIO", "BRASIL"}});
}

// A goods item of `q` x `vu`, ICMS 18 % (normal regime CST 00, Simples CSOSN 102), PIS/COFINS 01.
std::shared_ptr<qv::core::TClasseBase> Item(Caso& c, int controle, const char* q, const char* vu, const char* vprod,
                                            bool simples = false) {
  // Builds the item, appends it to the note and returns it, so that the case can adjust it.
  // Adjustments have to come before Totais, which sums the fields as they stand when it is called.
  auto i = Linha("TNFeItem");
  // The item's code is 5000 plus its position, so the first item is 5001. The import, export and
  // vehicle rows name that number in CODNFEITEM to attach themselves to it; changing the base
  // breaks those links.
  i->SetCampo("CODIGO", Variant(5000 + controle));
  i->SetCampo("CONTROLEITEM", Variant(controle));
  i->SetCampo("QUANTIDADE", R(q));
  i->SetCampo("VALORUNITARIO", R(vu));
  i->SetCampo("INDICADORTOTAL", Variant(1));
  // The flag governs just the ICMS amounts. Both the CST and the CSOSN are defined below in either
  // case, and a Simples item is left without base, rate and value, so Totais sums its ICMS as
  // zero.
  if (!simples) {
    i->SetCampo("VALORBCICMS", R(vprod));
    i->SetCampo("ALIQUOTAICMS", R("18"));
    // Raw() is the amount times kEscala, so dividing by 100 x kEscala gives the plain 18 % to be
    // rounded: for 100.00, 100 x 18 / 100 = 18.00. The product is widened to 128 bits before
    // multiplying so that a large amount does not overflow.
    const Currency icms = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(Currency::Parse(vprod)->Raw()) * 18,
                                                  static_cast<qv::data::Int128>(100) * Currency::kEscala);
    i->SetCampo("VALORICMS", Variant(icms));
  }
  // The NCM is given with seven digits, as a number read from a register would lose its leading
  // zero. The filled document is expected to hold 06109100, which FillerRules checks.
  Define(c, *i, {{"CFOP", "5102"}, {"UNIDADE", "UN"}, {"CST", "00"}, {"CSOSN", "102"}, {"ORIGEMCST", "0"},
                 {"CSTPIS", "01"}, {"CSTCOFINS", "01"}, {"CODIGOEXTERNOPRODUTO", "P" + std::to_string(controle)},
                 {"NOMEPRODUTO", "PRODUTO " + std::to_string(controle)}, {"NCMPRODUTO", "6109100"}});
  // PIS and COFINS get a base and a rate but no value: VALORPIS and VALORCOFINS stay empty, and
  // both Totais and CompletaIbsCbs read them as zero. Setting them would change the note's totals
  // and the IBS/CBS calculation with them.
  i->SetCampo("VALORBCPIS", R(vprod));
  i->SetCampo("ALIQUOTAPIS", R("1.65"));
  i->SetCampo("VALORBCCOFINS", R(vprod));
  i->SetCampo("ALIQUOTACOFINS", R("7.6"));
  c.nfe.ListItem.push_back(i);
  return i;
}

// Totals summed from the items (goods only), paid in cash.
void Totais(Caso& c, const char* pago = nullptr) {
  // Sums the items into the header and appends one payment. Call it last and once: it reads
  // TOTALSERVICOS and the items as they are at that moment, and a second call would overwrite the
  // totals but add a second payment.
  Currency prod, bc, icms, pis, cofins, ipi, ii;
  for (const auto& i : c.nfe.ListItem) {
    // An item with INDICADORTOTAL 0, such as the service line, stays out of these sums altogether,
    // its taxes included. A missing indicator counts as 1.
    if (i->GetCampo("INDICADORTOTAL").TryInt64().value_or(1) == 0) continue;
    // The value is computed again from quantity and unit price instead of taking the text handed
    // to Item, which is used just as a tax base. Both factors are scaled, hence the division by
    // kEscala twice. In the normal case 3 x 0.333 = 0.999 is rounded to 1.00, so the goods add up
    // to 101.00.
    prod += Currency::ArredondaAbnt(static_cast<qv::data::Int128>(i->GetCampo("QUANTIDADE").AsCurrency().Raw()) *
                                        i->GetCampo("VALORUNITARIO").AsCurrency().Raw(),
                                    static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala);
    // An empty or null field counts as zero; items carry just the taxes that concern them, so most
    // of these fields are absent on a plain sale.
    auto v = [&](const char* k) { return i->GetCampo(k).IsEmptyOrNull() ? Currency() : i->GetCampo(k).AsCurrency(); };
    bc += v("VALORBCICMS");
    icms += v("VALORICMS");
    pis += v("VALORPIS");
    cofins += v("VALORCOFINS");
    ipi += v("VALORIPI");
    ii += v("VALORIMPOSTOIMPORTACAO");
  }
  auto& n = c.nfe;
  n.SetCampo("TOTALPRODUTOS", Variant(prod));
  n.SetCampo("TOTALBCICMS", Variant(bc));
  n.SetCampo("TOTALICMS", Variant(icms));
  n.SetCampo("TOTALPIS", Variant(pis));
  n.SetCampo("TOTALCOFINS", Variant(cofins));
  n.SetCampo("TOTALIPI", Variant(ipi));
  n.SetCampo("TOTALIMPOSTOIMPORTACAO", Variant(ii));
  // IPI, import duty and services are added on top of the goods; ICMS, PIS and COFINS are not,
  // being part of the price. The return gives 200 + 20 = 220, the import 1000 + 140 = 1140 and the
  // services case 100 + 50 = 150.
  const Currency total = prod + ipi + ii + (n.GetCampo("TOTALSERVICOS").IsEmptyOrNull()
                                                 ? Currency()
                                                 : n.GetCampo("TOTALSERVICOS").AsCurrency());
  n.SetCampo("TOTALNOTA", Variant(total));
  auto pg = Linha("TNFeFormaPagamento");
  pg->SetCampo("TIPOPAGAMENTO", Variant("01"));
  // Without `pago` the payment equals the total, so there is neither change to give nor a sum
  // missing. A different amount would bring in the change rules (866, 869).
  pg->SetCampo("VALOR", pago ? R(pago) : Variant(total));
  n.ListFormaPagamentoNFe.push_back(pg);
}

// The IBS/CBS tables as the program ships them, with a CBS for 2027 as its act would bring it.
std::shared_ptr<const qv::nfe::calc::TabelaIbsCbs> TabelasIbsCbs() {
  // Read once and shared by the whole run through a const pointer: the calculation and the filler
  // work from the same tables, so their rates cannot disagree.
  static const auto t = [] {
    // An unreadable file becomes empty text instead of an error, so a wrong project path shows up
    // later, as missing classifications or rates.
    const auto le = [](const char* a) { return qv::text::LeArquivo(std::string(QV_PROJETO) + "/data/" + a).value_or(""); };
    // The CBS row for 2027 is glued to the end of the last file's text, so that file has to end
    // with a line break for the row to stand on its own. Its validity covers 2027 alone and leaves
    // the rates of the 2026 notes as shipped.
    return std::make_shared<const qv::nfe::calc::TabelaIbsCbs>(qv::nfe::calc::TabelaIbsCbsDosArquivos(
        le("cst-ibscbs.csv"), le("cclasstrib.csv"), le("aliquotas-ibscbs.csv") + "CBS;;;2027-01-01;2027-12-31;8.8;Teste\n"));
  }();
  return t;
}

// Each item's IBS/CBS as the tax kernel computes it from the record's values (the law's general rule,
// or its operation's classification), and the note's totals of them: a note of 2026 owes them.
void CompletaIbsCbs(Caso& c) {
  namespace calc = qv::nfe::calc;
  // Runs before the filler, which takes the tax from the record's fields. It writes the results
  // over the same fields, and reads CSTIBSCBS and CCLASSTRIB from there too, so a test that wants
  // another classification sets them on the item before calling Preenche.
  auto& n = c.nfe;
  const auto valor = [](const qv::core::TClasseBase& o, const char* k) {
    const Variant v = o.GetCampo(k);
    return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
  };
  // A text defined by the case wins over the record's own field. CFOP and the recipient's state
  // are found in the first, a classification set straight on the item in the second.
  const auto texto = [&c](const qv::core::TClasseBase& o, const char* k) {
    const Variant* v = c.comp.Valor(o, k);
    return v ? v->AsString() : o.GetCampo(k).AsString();
  };
  calc::Cabecalho cab;
  const auto dia = n.GetCampo("DATAHORAEMISSAO").AsDateTime().GetDate();
  // The day as one number, year first, so that dates compare in order: 18 December 2026 becomes
  // 20261218. The rates and rules that apply are chosen by this date, not by the day the test
  // runs.
  cab.DATAEMISSAO = dia.Ano() * 10000 + dia.Mes() * 100 + dia.Dia();
  cab.ANOEMISSAO = dia.Ano();
  cab.MODELO = static_cast<int>(n.GetCampo("MODELONOTA").AsInt64());
  cab.FINALIDADENOTA = static_cast<int>(n.GetCampo("FINALIDADENOTA").AsInt64());
  cab.UFDESTINATARIO = texto(n, "UFDESTINATARIO");
  calc::Contexto ctx;
  // The company must have been set by the case already: operator[] would insert an empty text for
  // a missing key, and std::stoi throws on that.
  ctx.TipoImposto = std::stoi(c.empresa["TIPOIMPOSTO"]);
  ctx.IbsCbs = TabelasIbsCbs();
  calc::Nota nota;
  nota.cabecalho = cab;
  for (const auto& ip : n.ListItem) {
    auto& r = *ip;
    calc::Item i;
    i.QUANTIDADE = valor(r, "QUANTIDADE");
    i.VALORUNITARIO = valor(r, "VALORUNITARIO");
    i.VALORDESCONTO = valor(r, "VALORDESCONTO");
    i.VALOROUTRASDESPESAS = valor(r, "VALOROUTRASDESPESAS");
    // The line's total is the rounded product less the discount plus other expenses: 2 x 50 with
    // neither is 100.00. Freight, insurance and the taxes go to the kernel in members of their
    // own, so that it can add or subtract each as the law's base asks.
    i.VALORTOTAL = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(i.QUANTIDADE.Raw()) * i.VALORUNITARIO.Raw(),
                                           static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala) -
                   i.VALORDESCONTO + i.VALOROUTRASDESPESAS;
    // Pairs each record field with the member that receives it, so copying one more value takes
    // one more pair. Fields absent from the record arrive as zero.
    for (auto [campo, membro] : std::initializer_list<std::pair<const char*, Currency calc::Item::*>>{
             {"VALORFRETE", &calc::Item::VALORFRETE}, {"VALORSEGURO", &calc::Item::VALORSEGURO},
             {"VALORICMS", &calc::Item::VALORICMS}, {"VALORPIS", &calc::Item::VALORPIS},
             {"VALORCOFINS", &calc::Item::VALORCOFINS}, {"VALORICMSST", &calc::Item::VALORICMSST},
             {"VALORIPI", &calc::Item::VALORIPI}, {"VALORICMSUFDEST", &calc::Item::VALORICMSUFDEST},
             {"VALORIMPOSTOIMPORTACAO", &calc::Item::VALORIMPOSTOIMPORTACAO}, {"VALORISS", &calc::Item::VALORISS}})
      i.*membro = valor(r, campo);
    i.INDICADORTOTAL = static_cast<int>(r.GetCampo("INDICADORTOTAL").TryInt64().value_or(1));
    // The product's codes where the case gives them (as the register does), else the law's general rule.
    const std::string cstProduto = texto(r, "CSTIBSCBS"), classeProduto = texto(r, "CCLASSTRIB");
    // Codes the case does not give default to CST 0 and classification 1, the general rule
    // 000/000001. The CFOP and the note's purpose take part in the choice, so a return or an
    // export may end up with another classification than the product's.
    const auto linha = calc::ClassificacaoPorOperacao(cstProduto.empty() ? 0 : std::stoi(cstProduto),
                                                      classeProduto.empty() ? 1 : std::stoi(classeProduto),
                                                      texto(r, "CFOP"), cab.FINALIDADENOTA);
    i.CSTIBSCBS = linha.cst;
    i.CCLASSTRIB = linha.classificacao;
    i.INDDOACAO = linha.doacao;
    // The kernel returns a completed copy of the item. The classification has to be set before
    // this call, because reductions depend on it.
    i = calc::CalculaIbsCbs(i, cab, ctx);
    // Room for three and six digits plus the terminator. The leading zeros matter: classification
    // 1 must be written "000001", and CST 0 "000", as the layout's codes are fixed-width text.
    char cst[4], classe[7];
    std::snprintf(cst, sizeof cst, "%03d", i.CSTIBSCBS);
    std::snprintf(classe, sizeof classe, "%06d", i.CCLASSTRIB);
    r.SetCampo("CSTIBSCBS", Variant(std::string(cst)));
    r.SetCampo("CCLASSTRIB", Variant(std::string(classe)));
    r.SetCampo("INDDOACAO", Variant(i.INDDOACAO ? "S" : "N"));
    // The way back: each computed member goes into the record field of the same name. Zero amounts
    // are written as well, so values of an earlier calculation on the same record do not survive.
    for (auto [campo, membro] : std::initializer_list<std::pair<const char*, Currency calc::Item::*>>{
             {"VALORBCIBSCBS", &calc::Item::VALORBCIBSCBS}, {"ALIQUOTAIBSUF", &calc::Item::ALIQUOTAIBSUF},
             {"ALIQUOTAEFETIVAIBSUF", &calc::Item::ALIQUOTAEFETIVAIBSUF}, {"VALORIBSUF", &calc::Item::VALORIBSUF},
             {"ALIQUOTAIBSMUN", &calc::Item::ALIQUOTAIBSMUN}, {"ALIQUOTAEFETIVAIBSMUN", &calc::Item::ALIQUOTAEFETIVAIBSMUN},
             {"VALORIBSMUN", &calc::Item::VALORIBSMUN}, {"VALORIBS", &calc::Item::VALORIBS},
             {"ALIQUOTACBS", &calc::Item::ALIQUOTACBS}, {"ALIQUOTAEFETIVACBS", &calc::Item::ALIQUOTAEFETIVACBS},
             {"PERCREDUCAOIBSUF", &calc::Item::PERCREDUCAOIBSUF}, {"PERCREDUCAOIBSMUN", &calc::Item::PERCREDUCAOIBSMUN},
             {"PERCREDUCAOCBS", &calc::Item::PERCREDUCAOCBS},
             {"VALORCBS", &calc::Item::VALORCBS}, {"VALORITEM", &calc::Item::VALORITEM}})
      r.SetCampo(campo, Variant(i.*membro));
    // The computed item is kept, not the input one, because the totals below are summed from the
    // kernel's results.
    nota.itens.push_back(i);
  }
  Currency bc, uf, mun, ibs, cbs, total;
  // The totals are plain sums of amounts already rounded per line, which is what the authority
  // compares: a total that strays by 0.01 is refused with 1080. No line is skipped here;
  // INDICADORTOTAL has already been given to the kernel.
  for (const auto& i : nota.itens) {
    bc += i.VALORBCIBSCBS;
    uf += i.VALORIBSUF;
    mun += i.VALORIBSMUN;
    ibs += i.VALORIBS;
    cbs += i.VALORCBS;
    total += i.VALORITEM;
  }
  n.SetCampo("TOTALBCIBSCBS", Variant(bc));
  n.SetCampo("TOTALIBSUF", Variant(uf));
  n.SetCampo("TOTALIBSMUN", Variant(mun));
  n.SetCampo("TOTALIBS", Variant(ibs));
  n.SetCampo("TOTALCBS", Variant(cbs));
  n.SetCampo("TOTALNOTAIBSCBS", Variant(total));
}

// Drives the engine in two steps that tests may use apart: Preenche turns a case into the engine's
// document, Assina turns that document into signed XML. Tests that break a rule change the
// document between the two, so the signature covers the change and the authority gets as far as
// the rule. Tests of the filler stop after the first step. The engine is the state both steps
// share; GoogleTest builds a new fixture for each test, but loops inside a test reuse it.
class NFePreenchimentoTest : public ::testing::Test {
 protected:
  // The mapping is registered once for the suite, before a case builds its first record.
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }

  // Sets the engine up from memory and for the test environment: the certificate comes from its
  // PFX bytes and neither documents nor files are saved, so the tests leave nothing behind.
  void SetUp() override {
    auto& conf = static_cast<nfe::TConfiguracoesNFe&>(comp_.Configuracoes());
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Geral().Salvar = false;
    conf.Certificados().SetDadosPFX(ssltest::Padrao().pfx);
    conf.Certificados().SetSenha(ssltest::Padrao().senha);
    // The engine's own expiry check is off, which lets the certificate test sign with one that is
    // past its date and leave the refusal (291) to the authority.
    conf.Certificados().VerificarValidade = false;
    conf.Arquivos().Salvar = false;
    conf.Arquivos().SetPathSchemas(std::string(QV_NFE_SCHEMAS) + "/");
    conf.WebServices().SetUF("SP");
    // Has to agree with ctx.ambiente = 2 in Preenche, the layout's code for homologation; the
    // document and the service configuration would otherwise name different environments.
    conf.WebServices().Ambiente = dfeConversao::taHomologacao;
  }

  // Fills, generates, signs and validates the note; its signed XML.
  std::string Gera(Caso& c) {
    Preenche(c);
    return Assina();
  }
  // The order is fixed: the XML is generated from the document as it now stands, then signed, then
  // validated with its signature, which the schema requires. A failure is raised as an exception,
  // and the looping tests catch it to go on with the next case.
  std::string Assina() {
    comp_.NotasFiscais().GerarNFe();
    comp_.NotasFiscais().Assinar();
    comp_.NotasFiscais().Validar();
    return comp_.NotasFiscais()[0].XMLAssinado();
  }
  void Preenche(Caso& c) {
    // Tests read the note at index 0, so the one filled by the previous turn of a loop has to go
    // first. References into the old document are dead after this.
    comp_.NotasFiscais().Clear();
    CompletaIbsCbs(c);
    qv::nfe::TContextoPreenchimento ctx;
    ctx.ibsCbs = TabelasIbsCbs();
    // The lookup holds the case by reference, and ctx.complementos below points into it. That is
    // enough because the context lives just as long as this call.
    ctx.empresa = [&c](std::string_view k) {
      auto it = c.empresa.find(std::string(k));
      return it == c.empresa.end() ? std::string() : it->second;
    };
    ctx.respTec = {"11222333000181", "SUPORTE", "suporte@quorvane.com.br", "(11) 3333-4444"};
    ctx.formaEmissao = c.formaEmissao;
    ctx.ambiente = 2;
    ctx.tipoDanfe = 1;
    // A fixed clock in place of the real one: 10:45 is after the issue at 10:30 and one minute
    // before the authority receives the note, and it keeps what is filled from it the same on each
    // run.
    ctx.agora = [] { return qv::data::DateTime(qv::data::Date(2026, 12, 18), qv::data::Time(10, 45, 0)); };
    ctx.complementos = &c.comp;
    qv::nfe::TPreencheNFe(comp_.NotasFiscais(), ctx).PreencheTudo(c.nfe);
  }

  // Holds the configuration, the filled notes and the signer. Tests reach into it for the
  // document, and the certificate test changes its certificate between signatures.
  nfe::TMotorNFe comp_;
};

// What changes from run to run (signature, certificate, times) left out for the comparison.
std::string Mascara(std::string x) {
  // Replaces the content between an opening tag without attributes and its closing tag by an
  // asterisk, so <dhEmi>2026-12-18T10:30:00-03:00</dhEmi> becomes <dhEmi>*</dhEmi>. The golden
  // file is compared as read, so it must be stored already masked. The access key is not masked:
  // the fixed number, numeric code and month of the notes keep it stable.
  for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate", "dhEmi", "dhSaiEnt", "dhCont"})
    x = std::regex_replace(x, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                           std::string("<") + tag + ">*</" + tag + ">");
  x = std::regex_replace(x, std::regex("<dCompet>[^<]*</dCompet>"), "<dCompet>*</dCompet>");
  return x;
}

using qvnfetest::ErroSchema;

// xmlsec1, outside the program, checks the signature with the certificate the document carries.
bool XmlsecConfere(const std::string& xml, const std::string& nome) {
  // Without xmlsec1 installed the answer is false, so the checks that expect a good signature fail
  // visibly instead of passing unverified.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return false;
  // The process number keeps parallel runs from writing the same file. The name also goes unquoted
  // into a shell command, so it must hold no spaces or shell characters.
  const fs::path arq = fs::temp_directory_path() / ("qv-golden-" + nome + "-" + std::to_string(getpid()) + ".xml");
  // The stream is a temporary, closed and flushed at the end of this statement, before the command
  // reads the file.
  std::ofstream(arq, std::ios::binary) << xml;
  // --id-attr declares that Id on infNFe is an identifier; without it the signature's reference to
  // the note would not resolve. --insecure leaves the certificate's chain out, since the test
  // certificate has no public issuer; the chain is the subject of the certificate test.
  const std::string cmd = "xmlsec1 --verify --insecure --enabled-key-data x509 --id-attr:Id infNFe " + arq.string() +
                          " >/dev/null 2>&1";
  const bool ok = std::system(cmd.c_str()) == 0;
  fs::remove(arq);
  return ok;
}

using Montagem = std::function<void(Caso&)>;

// Each entry is a name, which is also the golden file's, and a function that builds the case into
// an empty Caso: company, header, items, adjustments, totals. The order of the first two entries
// matters: other tests take front() as the normal regime's sale of 101.00 and index 1 as the
// Simples company's. Add new cases after them, with a note number of their own.
std::vector<std::pair<std::string, Montagem>> Casos() {
  return {
      {"normal",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 101);
         // Two lines of which the second needs rounding: 2 x 50 = 100 and 3 x 0.333 = 0.999,
         // written as 1.00. The tests further down rely on this total of 101.00 for their
         // payments, invoices and change, so altering the items means altering their numbers.
         Item(c, 1, "2", "50", "100");
         Item(c, 2, "3", "0.333", "1");
         Totais(c);
       }},
      {"simples",
       [](Caso& c) {
         // The last argument of Item leaves the ICMS amounts out, in step with the regime "3"
         // given here. The two have to be changed together, here and in the next case.
         c.empresa = EmpresaSP("3");
         Cabecalho(c, 102);
         Item(c, 1, "1", "80", "80", true);
         Totais(c);
       }},
      {"mei",
       [](Caso& c) {
         c.empresa = EmpresaSP("4");
         Cabecalho(c, 103);
         Item(c, 1, "1", "35.5", "35.5", true);
         Totais(c);
       }},
      {"servicos",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         // A note with services names the issuer's municipal registration.
         c.empresa["IM"] = "12345678";
         Cabecalho(c, 104);
         Item(c, 1, "1", "100", "100");
         // Item builds a goods line, so what makes it a service is changed afterwards: out of the
         // goods' sum, no ICMS base or value, and ISS in its place, 50 x 5 % = 2.50.
         auto s = Item(c, 2, "1", "50", "50");
         c.comp.Define(*s, "TIPO", Variant(9));
         s->SetCampo("INDICADORTOTAL", Variant(0));
         s->SetCampo("VALORBCICMS", R("0"));
         s->SetCampo("VALORICMS", R("0"));
         s->SetCampo("VALORBCISS", R("50"));
         s->SetCampo("ALIQUOTAISS", R("5"));
         s->SetCampo("VALORISS", R("2.5"));
         c.comp.Define(*s, "CODSERVICOFEDERAL", Variant("1401"));
         // Totais does not sum services, since it skips the line, but it does add TOTALSERVICOS to
         // the note. It has to be set before that call, or the note would total 100 instead of
         // 150.
         c.nfe.SetCampo("TOTALSERVICOS", R("50"));
         c.nfe.SetCampo("TOTALBCISS", R("50"));
         c.nfe.SetCampo("TOTALISS", R("2.5"));
         Totais(c);
       }},
      {"combustivel",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 105);
         // 40 x 6.19 = 247.60. The ANP code and its description on the item are what sets this
         // case apart from an ordinary sale.
         auto i = Item(c, 1, "40", "6.19", "247.6");
         i->SetCampo("CODIGOANP", Variant("320102001"));
         i->SetCampo("DESCRICAOANP", Variant("GASOLINA C COMUM"));
         Totais(c);
       }},
      {"importacao",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 106);
         // An entry (0) from abroad (3). Direction, destination and a CFOP beginning with 3 have
         // to agree, on the header and on the item alike.
         c.nfe.SetCampo("TIPOOPERACAO", Variant(0));
         c.nfe.SetCampo("INDICACAODESTINO", Variant(3));
         c.nfe.SetCampo("NATUREZAOPERACAO", Variant("IMPORTACAO"));
         Define(c, c.nfe, {{"CFOP", "3102"}, {"CNPJDESTINATARIO", ""}, {"IEJURIDICADESTINATARIO", ""},
                           {"UFDESTINATARIO", "EX"}, {"CODCIDADEDESTINATARIO", "9999999"}, {"CIDADEDESTINATARIO", "EXTERIOR"},
                           {"CODPAISDESTINATARIO", "2496"}, {"PAISDESTINATARIO", "ESTADOS UNIDOS"},
                           // A ZIP code of New York: no CEP, which the layout's CEP is, so none is written.
                           {"CEPDESTINATARIO", "10118"}});
         auto i = Item(c, 1, "10", "100", "1000");
         Define(c, *i, {{"CFOP", "3102"}});
         // The duty is 14 % of 1000 = 140, which Totais adds to the goods for a total of 1140.
         i->SetCampo("VALORBCIMPOSTOIMPORTACAO", R("1000"));
         i->SetCampo("VALORIMPOSTOIMPORTACAO", R("140"));
         auto di = Linha("TNFeItemImportacao");
         // The declaration and its additions are separate lists tied by codes: 5001 names the
         // first item and 71 the declaration. The addition below repeats the 71 in
         // CODNFEITEMIMPORTACAO; with another number it would belong to no declaration.
         di->SetCampo("CODIGO", Variant(71));
         di->SetCampo("CODNFEITEM", Variant(5001));
         di->SetCampo("NUMERODOCUMENTO", Variant("2612345678"));
         di->SetCampo("DATADOCUMENTO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 10), qv::data::Time())));
         di->SetCampo("LOCALDESEMBARACO", Variant("SANTOS"));
         di->SetCampo("UFDESEMBARACO", Variant("SP"));
         di->SetCampo("DATADESEMBARACO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 12), qv::data::Time())));
         di->SetCampo("TIPOTRANSPORTE", Variant("1"));
         di->SetCampo("VALORAFRMM", R("25"));
         di->SetCampo("TIPOINTERMEDIO", Variant("1"));
         di->SetCampo("CODIGOEXPORTADOR", Variant("EXP01"));
         c.nfe.ListaDadosImportacao.push_back(di);
         auto ad = Linha("TNFeItemImportacaoAdicao");
         ad->SetCampo("CODNFEITEMIMPORTACAO", Variant(71));
         ad->SetCampo("NUMEROADICAO", Variant(1));
         ad->SetCampo("SEQUENCIA", Variant(1));
         ad->SetCampo("CODIGOFABRICANTE", Variant("FAB01"));
         c.nfe.ListaDadosImportacaoAdicao.push_back(ad);
         Totais(c);
       }},
      {"exportacao",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 107);
         c.nfe.SetCampo("INDICACAODESTINO", Variant(3));
         c.nfe.SetCampo("NATUREZAOPERACAO", Variant("EXPORTACAO"));
         c.nfe.SetCampo("UFEMBARQUE", Variant("SP"));
         c.nfe.SetCampo("MUNICIPIOEMBARQUE", Variant("SANTOS"));
         Define(c, c.nfe, {{"CFOP", "7101"}, {"CNPJDESTINATARIO", ""}, {"IEJURIDICADESTINATARIO", ""},
                           {"UFDESTINATARIO", "EX"}, {"CODCIDADEDESTINATARIO", "9999999"}, {"CIDADEDESTINATARIO", "EXTERIOR"},
                           {"CODPAISDESTINATARIO", "2496"}, {"PAISDESTINATARIO", "ESTADOS UNIDOS"},
                           // A ZIP code of New York: no CEP, which the layout's CEP is, so none is written.
                           {"CEPDESTINATARIO", "10118"}});
         auto i = Item(c, 1, "5", "200", "1000");
         // Item has already put 18 % of ICMS on the line. Base and value are cleared to suit CST
         // 41, which carries no tax, and this must precede Totais so that the note's ICMS totals
         // are zero as well.
         i->SetCampo("VALORBCICMS", R("0"));
         i->SetCampo("VALORICMS", R("0"));
         Define(c, *i, {{"CFOP", "7101"}, {"CST", "41"}});
         auto ex = Linha("TNFeItemExportacao");
         // Ties the drawback to the first item, 5000 + 1.
         ex->SetCampo("CODNFEITEM", Variant(5001));
         ex->SetCampo("DRAWBACK", Variant("20260000001"));
         c.nfe.ListaDadosExportacao.push_back(ex);
         Totais(c);
       }},
      {"veiculo",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 108);
         Item(c, 1, "1", "89900", "89900");
         // The vehicle's data is a row of its own, attached to the item by CODNFEITEM. The item
         // itself stays an ordinary one of 89900.00.
         auto v = Linha("TNFeItemVeiculosNovos");
         for (auto [k, x] : std::initializer_list<std::pair<const char*, Variant>>{
                  {"CODNFEITEM", Variant(5001)}, {"TIPOOPERACAO", Variant(1)}, {"CHASSI", Variant("9BWZZZ377VT004251")},
                  {"CODCORMONTADORA", Variant("1")}, {"COR", Variant("BRANCO")}, {"POTENCIAMOTOR", Variant("120")},
                  {"CILINDRADAS", Variant("1600")}, {"PESOLIQUIDO", R("1100")}, {"PESOBRUTO", R("1200")},
                  {"NUMEROSERIE", Variant("123456")}, {"TIPOCOMBUSTIVEL", Variant(16)}, {"NUMEROMOTOR", Variant("MOT123")},
                  {"CAPMXMTRACAO", R("1.5")}, {"DISTANCIAEIXOS", Variant("2500")}, {"ANOMODELOFABRICACAO", Variant(2027)},
                  {"ANOFABRICACAO", Variant(2026)}, {"TIPOPINTURA", Variant("S")}, {"TIPOVEICULO", Variant(6)},
                  {"ESPECIEVEICULO", Variant(1)}, {"CONDICAOVIN", Variant("N")}, {"CONDICAOVEICULO", Variant(1)},
                  {"CODMARCAMODELO", Variant("123456")}, {"CODCORDETRAN", Variant(1)}, {"LOTACAOMXM", Variant(5)},
                  {"TIPORESTRICAO", Variant(0)}})
           v->SetCampo(k, x);
         c.nfe.ListaDadosVeiculosNovos.push_back(v);
         Totais(c);
       }},
      {"devolucao",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 109);
         // Purpose 4 is a return. It is what lets the reference below into the document:
         // FillerRules shows the same reference left out of a sale.
         c.nfe.SetCampo("FINALIDADENOTA", Variant(4));
         c.nfe.SetCampo("NATUREZAOPERACAO", Variant("DEVOLUCAO DE COMPRA"));
         Define(c, c.nfe, {{"CFOP", "5202"}});
         auto i = Item(c, 1, "2", "100", "200");
         Define(c, *i, {{"CFOP", "5202"}, {"CSTIPI", "50"}});
         // 10 % of 200, added to the total of 220. IPIPERCENTUAL "S" asks for the tax by rate;
         // without it the IPI goes by unit, as the rule "IPI por unidade" in FillerRules shows.
         i->SetCampo("VALORIPI", R("20"));
         i->SetCampo("IPIPERCENTUAL", Variant("S"));
         auto r = Linha("TNFeReferenciada");
         r->SetCampo("CHAVENFEREFERENCIADA", Variant("35261211444777000161550010000012341000012345"));
         c.nfe.ListNFeReferenciada.push_back(r);
         Totais(c);
       }},
      {"svc-an",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         c.formaEmissao = 5;
         Cabecalho(c, 110);
         Item(c, 1, "1", "10", "10");
         Totais(c);
       }},
      {"destinatario-alfanumerico",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 112);
         // Replaces just the CNPJ that Cabecalho gave, by one with letters in it. The golden test
         // leaves the older schema package out for this case by its name, so renaming it means
         // changing that condition too.
         Define(c, c.nfe, {{"CNPJDESTINATARIO", "12.ABC.345/01DE-35"}});
         Item(c, 1, "1", "10", "10");
         Totais(c);
       }},
      {"rj-nao-contribuinte",
       [](Caso& c) {
         c.empresa = EmpresaSP("1");
         Cabecalho(c, 111);
         // To another state (2) and to a final consumer, which is what makes the destination's
         // share of the ICMS due.
         c.nfe.SetCampo("INDICACAODESTINO", Variant(2));
         c.nfe.SetCampo("INDFINAL", Variant(1));
         Define(c, c.nfe, {{"CFOP", "6108"}, {"CNPJDESTINATARIO", ""}, {"CPFDESTINATARIO", "123.456.789-09"},
                           {"IEFISICADESTINATARIO", ""}, {"TIPOCONTRIBFISICODEST", "N"}, {"NOMERAZAOSOCIAL", "CONSUMIDOR RJ"},
                           {"UFDESTINATARIO", "RJ"}, {"CODCIDADEDESTINATARIO", "3304557"},
                           {"CIDADEDESTINATARIO", "RIO DE JANEIRO"}, {"CEPDESTINATARIO", "20010-000"}});
         auto i = Item(c, 1, "1", "1000", "1000");
         Define(c, *i, {{"CFOP", "6108"}});
         // The interstate rate takes the place of the 18 % set by Item, and the value has to
         // follow it: 1000 x 12 % = 120. The destination's share is the difference between the
         // rates, 1000 x (20 - 12) % = 80, with 2 % = 20 for its poverty fund and nothing for the
         // sender's state.
         i->SetCampo("ALIQUOTAICMS", R("12"));
         i->SetCampo("VALORICMS", R("120"));
         for (auto [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
                  {"VALORBCUFDESTINO", "1000"}, {"VALORBCFCPUFDESTINO", "1000"}, {"PERCENTFCPUFDESTINO", "2"},
                  {"PERCENTICMSUFDESTINO", "20"}, {"PERCENTICMSINTER", "12"}, {"PERCENTICMSINTERPART", "100"},
                  {"VALORFCPUFDESTINO", "20"}, {"VALORICMSUFDEST", "80"}, {"VALORICMSUFREMET", "0"}})
           i->SetCampo(k, R(v));
         // Totais does not sum these two, so they are set by hand and must equal the items'
         // values. They are not added to the note's total, which stays 1000.
         c.nfe.SetCampo("TOTALFCPUFDEST", R("20"));
         c.nfe.SetCampo("TOTALICMSUFDEST", R("80"));
         Totais(c);
       }},
  };
}

TEST_F(NFePreenchimentoTest, StoredRecordsBecomeTheGoldenDocuments) {
  const fs::path pasta = fs::path(QV_GOLDEN) ;
  // With QV_ATUALIZA_GOLDEN set, each golden file is rewritten before it is compared, so the
  // comparison then agrees by construction. The schema, signature and authority checks still run
  // on the new documents.
  const bool atualiza = std::getenv("QV_ATUALIZA_GOLDEN") != nullptr;
  for (const auto& [nome, monta] : Casos()) {
    SCOPED_TRACE(nome);
    Caso c;
    c.nome = nome;
    monta(c);
    std::string xml;
    // A case that cannot be filled, signed or validated is reported with the validator's full
    // message, and the loop goes on, so one run shows the state of all the cases.
    try {
      xml = Gera(c);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << comp_.NotasFiscais()[0].ErroValidacaoCompleto();
      continue;
    }
    // The older package knows numeric CNPJs only.
    if (nome != "destinatario-alfanumerico") {
      EXPECT_EQ(ErroSchema("PL_010b_V1.30", xml), "");
    }
    EXPECT_EQ(ErroSchema("PL_010e_NT2025.002_v1.01", xml), "");
    EXPECT_TRUE(XmlsecConfere(xml, nome));
    std::string motivo;
    // The fake authority returns zero for an accepted note, else the rejection code, with its text
    // in `motivo`. The time of reception is given so that the rules on dates do not depend on the
    // day of the run.
    EXPECT_EQ(qvfakes::FakeSefaz::confere(xml, motivo, {}, kRecebida), 0) << motivo;
    const fs::path arq = pasta / (nome + ".xml");
    if (atualiza) std::ofstream(arq, std::ios::binary) << Mascara(xml);
    // A missing golden file reads as empty text and therefore fails the comparison; a new case
    // needs its file written first.
    EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(arq).value_or(""));
  }
}

// The layout asks for the issuer's CEP: a company without one is refused naming it, not written 00000000.
TEST_F(NFePreenchimentoTest, ACompanyWithoutCepIsRefusedNamingTheField) {
  Caso caso;
  Casos().front().second(caso);
  // Has to follow the builder, which assigns the whole company map and would put the CEP back.
  caso.empresa["CEP"] = "";
  try {
    Gera(caso);
    // Reached when nothing was thrown. An exception of another type is not caught here and fails
    // the test as well, so the refusal must be an AppError with this exact detail.
    ADD_FAILURE() << "sem recusa";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "A empresa não tem CEP: informe o \"CEP\" do endereço da empresa (Utilitários › Empresa).");
  }
}

// The invoice (its net value, when given) and its duplicates: number, due date, value.
struct Dup {
  const char* numero;
  const char* vencimento;  // yyyy-mm-dd
  const char* valor;
};
// Writes straight into the engine's document, after Preenche and before Assina. A null `liquido`
// leaves the invoice untouched and adds just the duplicates; otherwise original and net value are
// equal, meaning no discount.
void Duplicatas(nfe::TNFe& n, std::initializer_list<Dup> dups, const char* liquido) {
  if (liquido) {
    n.Cobr.Fat.nFat = "1";
    n.Cobr.Fat.vOrig = *Currency::Parse(liquido);
    n.Cobr.Fat.vLiq = *Currency::Parse(liquido);
  }
  for (const auto& d : dups) {
    auto& dup = n.Cobr.Dup.New();
    dup.nDup = d.numero;
    // The date is cut by position, so it must be written with two-digit month and day:
    // "2027-01-18" gives 2027, 1 and 18.
    const std::string v = d.vencimento;
    dup.dVenc = dfe::EncodeDateTime(std::stoi(v.substr(0, 4)), std::stoi(v.substr(5, 2)), std::stoi(v.substr(8, 2)), 0,
                                    0, 0);
    dup.vDup = *Currency::Parse(d.valor);
  }
}

// The reform's rules of NT 2025.002-RTC v1.34, one broken at a time, each refused with the note's code and
// text. On a sale of 2026 of a company of the normal regime (CRT 3): the state IBS rate of 2026 (0.10 %,
// art. 343 of LC 214/2025) on a note of 2027, whose rate is 0.05 % (art. 344; UB18-10, 1026), a
// classification of another CST (UB14-20, 1024) or of none of the NF-e's documents (000002, a toll
// road's: UB14-25, 1025), totals that do not add the lines up (W.., 1080). A line without its IBSCBS
// group is refused from a company of the Simples Nacional from 4 January 2027 (UB12-10, observation 3:
// 1115); from one of the normal regime the authorities take it until the date they are to set (v1.33).
TEST_F(NFePreenchimentoTest, TheReformsRulesRefuseANoteBrokenOneAtATimeWithTheNotesCodeAndText) {
  // One row of the table: the expected answer, the change that provokes it, the case it starts
  // from and when the authority receives it. Code 0 means accepted, and its text is then not
  // compared.
  struct Regra {
    int cStat;
    std::string texto;
    std::function<void(nfe::TNFe&)> quebra;
    std::size_t caso = 0;  // of Casos(): 0 the normal regime's, 1 the Simples Nacional's
    const char* recebida = "2026-12-18T10:46:00-03:00";
  };
  // Builds a change that moves the issue date alone. The day is captured by value because the
  // returned function outlives this call. The tax was already computed for December 2026, so the
  // note keeps the old year's rates: a rate of 0.10 % under a date of 2027 is what 1026 refuses.
  const auto em2027 = [](int dia) {
    return [dia](nfe::TNFe& n) {
      n.Ide.dEmi = dfe::EncodeDateTime(2027, 1, dia, 10, 0, 0);
      n.Ide.dSaiEnt = n.Ide.dEmi;
    };
  };
  // The first two rows stand on either side of the date the rule starts: the same Simples note is
  // refused when issued on 4 January 2027 and taken on the 3rd. Each moves the reception along
  // with the issue, so the two dates stay consistent and the rule under test is the one that
  // answers.
  const Regra regras[] = {
      {1115, "Rejeição: IBS/CBS não informado [nItem: 1]", em2027(4), 1, "2027-01-04T10:46:00-03:00"},
      {0, "", em2027(3), 1, "2027-01-03T10:46:00-03:00"},
      {0, "",
       [](nfe::TNFe& n) {
         // The group goes from every line and the totals' flag with it, since a total without
         // lines to add up would be a different error from the one tested.
         for (int i = 0; i < n.Det.Count(); ++i) n.Det[i].Imposto.IBSCBS = {};
         n.Total.temIBSCBSTot = false;
       }},
      {1026, "Rejeição: Alíquota do IBS da UF inválida [nItem: 1]", em2027(2), 0, "2027-01-02T10:46:00-03:00"},
      {1024, "Rejeição: Classificação Tributária do IBS e da CBS incompatível com o CST informado [nItem: 1]",
       [](nfe::TNFe& n) { n.Det[0].Imposto.IBSCBS.cClassTrib = "200034"; }},
      {1025, "Rejeição: CST cClassTrib do IBS/CBS não permitido neste modelo de DFe [nItem: 1]",
       [](nfe::TNFe& n) { n.Det[0].Imposto.IBSCBS.cClassTrib = "000002"; }},
      {1080, "Rejeição: Total de IBS UF difere da soma dos itens",
       [](nfe::TNFe& n) { n.Total.IBSCBSTot.vIBSUF = n.Total.IBSCBSTot.vIBSUF + qv::data::Currency::FromDouble(0.01); }},
  };
  for (const auto& r : regras) {
    SCOPED_TRACE(std::to_string(r.cStat) + " " + r.texto);
    Caso caso;
    Casos()[r.caso].second(caso);
    Preenche(caso);
    // The change comes after the tax is computed and before the document is signed, so nothing
    // recomputes it and the signature is still good.
    r.quebra(comp_.NotasFiscais()[0].NFe());
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(Assina(), motivo, {}, *dfe::regras::SegundosDe(r.recebida)), r.cStat) << motivo;
    if (r.cStat) EXPECT_EQ(motivo, r.texto);
  }
}

// A line of CST 200 (200034, the foods of Annex VII, 60 % off the IBS and the CBS) in 2026's test year,
// as the official table of 12 December 2025 asks (ind_gRed = 1 for CST 200; the November compilation
// had it "A") and NT 2025.002-RTC v1.34 has the reduction group: given for the state's IBS and the CBS,
// whose rates are above zero, and for neither's zero rate, the municipality's of 2026 (UB45-20 as v1.34
// altered it). The authority takes it, and refuses with the note's code:
// - the line without the state's group (UB26-20, 1033);
// - a group on the municipality's zero rate under a CST whose indicator forbids one (000: UB45-10, 1007);
// - a classification whose indicator forbids the NF-e (200028, indNFe = 0: UB14-25, 1025).
// A group on the zero rate under CST 200 (pRedAliq 60, pAliqEfet 0 x 0.4 = 0) is taken: v1.34 disabled
// UB45-15 (1180).
TEST_F(NFePreenchimentoTest, ACst200LineCarriesTheReductionOnlyOnRatesAboveZeroAsV134Asks) {
  // Fills the first case with another classification on its first line, leaving the document in
  // comp_. The codes go onto the record before Preenche, so the kernel works out the reductions
  // for them.
  const auto monta = [&](const char* classe = "200034") {
    Caso caso;
    Casos().front().second(caso);
    // The CST is the first three digits of the classification: "200034" gives 200 and "000001"
    // gives 000.
    caso.nfe.ListItem[0]->SetCampo("CSTIBSCBS", Variant(std::string(classe).substr(0, 3)));
    caso.nfe.ListItem[0]->SetCampo("CCLASSTRIB", Variant(classe));
    Preenche(caso);
  };
  const auto confere = [&](std::string& motivo) {
    return qvfakes::FakeSefaz::confere(Assina(), motivo, {}, *dfe::regras::SegundosDe("2026-12-18T10:46:00-03:00"));
  };
  monta();
  {
    // The block ends this reference before the note is filled again: Preenche clears the notes,
    // and the reference would be left pointing at nothing.
    const auto& g = comp_.NotasFiscais()[0].NFe().Det[0].Imposto.IBSCBS;
    ASSERT_EQ(g.CST, "200");
    EXPECT_TRUE(g.gIBSCBS.gIBSUF.temRed);
    EXPECT_EQ(g.gIBSCBS.gIBSUF.pRedAliq.ToString(), "60");
    EXPECT_TRUE(g.gIBSCBS.gCBS.temRed);
    EXPECT_EQ(g.gIBSCBS.gIBSMun.p.ToString(), "0");
    EXPECT_FALSE(g.gIBSCBS.gIBSMun.temRed) << "no reduction group on a zero rate";
  }
  std::string motivo;
  // The unbroken line must be accepted first; otherwise the refusals below could come from
  // something else than the change each row makes.
  EXPECT_EQ(confere(motivo), 0) << motivo;

  struct Regra {
    int cStat;
    std::string texto;
    // Receives just the IBS/CBS group of the first line. The row for 200028 changes nothing here,
    // because its classification alone is the error.
    std::function<void(nfe::TIBSCBS&)> quebra;
    const char* classe = "200034";
  };
  const Regra regras[] = {
      {1033, "Rejeição: Não informado o grupo de redução de alíquota Estadual [nItem: 1]",
       [](nfe::TIBSCBS& g) { g.gIBSCBS.gIBSUF.temRed = false; }},
      {1007, "Rejeição: CST do IBS/CBS informado não permite informação de redução de alíquota municipal [nItem: 1]",
       [](nfe::TIBSCBS& g) { g.gIBSCBS.gIBSMun.temRed = true; }, "000001"},
      {1025, "Rejeição: CST cClassTrib do IBS/CBS não permitido neste modelo de DFe [nItem: 1]", [](nfe::TIBSCBS&) {},
       "200028"},
      {0, "",
       [](nfe::TIBSCBS& g) {
         g.gIBSCBS.gIBSMun.temRed = true;
         g.gIBSCBS.gIBSMun.pRedAliq = qv::data::Currency::FromInt(60);
       }},
  };
  for (const auto& r : regras) {
    SCOPED_TRACE(std::to_string(r.cStat) + " " + r.texto);
    // Fills afresh for each row, so that a group switched off or on by one row is not carried into
    // the next.
    monta(r.classe);
    r.quebra(comp_.NotasFiscais()[0].NFe().Det[0].Imposto.IBSCBS);
    EXPECT_EQ(confere(motivo), r.cStat) << motivo;
    if (r.cStat) EXPECT_EQ(motivo, r.texto);
  }
}

// A Simples Nacional company's sale of 4 January 2027 (Nota Técnica 2026.005 as the project's schema
// reads it, data/schemas/nfe/PL_010e_NT2026.005_projeto): one item of 1 x 1000.00 of activity 01, the
// accountant's January of 7.19 % effective, 0.40 % of it the IBS's and 15.20 % the CBS's, so 0.0288 %
// and 1.0929 % of the revenue: IBS 1000 x 0.0288 % = 0.288 -> 0.29 and CBS 10.929 -> 10.93 inside the
// DAS. Inside the DAS (CRT 1, CSOSN 102) no gIBSCBS at all; past the sub-limit (CRT 2, its ICMS of 18 %
// paid apart) the IBS regular on 1000 - 180 = 820 at the 0.05 % of art. 344 of LC 214/2025 (0.41 each,
// 0.82) and the CBS inside the DAS. Each equal to its golden file, valid against the project's schema and
// refused by package 010e (which has none of the fields), signed as xmlsec1 checks and accepted by the
// authority's rules on its day.
const long long kRecebidaSimples = *dfe::regras::SegundosDe("2027-01-04T10:46:00-03:00");

void CasoSimples(Caso& c, int regime, int numero) {
  // The company's regime and TPREGIMEIBSCBS have to agree: "6" is written as CRT 2, past the
  // sub-limit, and "3" as CRT 1, as the expected fragments show.
  c.empresa = EmpresaSP(regime == 2 ? "6" : "3");
  Cabecalho(c, numero);
  const qv::data::DateTime dia(qv::data::Date(2027, 1, 4), qv::data::Time());
  // Replaces the December 2026 date of Cabecalho before the tax is computed, so the rates and
  // rules of 2027 apply. The hour stays 10:30, ahead of the reception at 10:46.
  c.nfe.SetCampo("DATAHORAEMISSAO", Variant(dia));
  c.nfe.SetCampo("DATAHORASAIDAENTRADA", Variant(dia));
  c.nfe.SetCampo("TPREGIMEIBSCBS", Variant(regime));
  // Just the first regime leaves ICMS out of the item. Past the sub-limit the item carries its 180
  // of ICMS, which is what brings the base of the regular IBS down to 820.
  auto i = Item(c, 1, "1", "1000", "1000", regime == 1);
  // PIS and COFINS no longer levied from 2027 (CST 08).
  Define(c, *i, {{"CSTPIS", "08"}, {"CSTCOFINS", "08"}});
  // CST 08 goes with no base and no rate, so the ones Item wrote are cleared.
  for (const char* k : {"VALORBCPIS", "ALIQUOTAPIS", "VALORBCCOFINS", "ALIQUOTACOFINS"}) i->SetCampo(k, R("0"));
  i->SetCampo("CATIVSN", Variant("01"));
  i->SetCampo("PERCCBSSN", R("1.0929"));
  i->SetCampo("VALORCBSSN", R("10.93"));
  // The IBS share inside the DAS exists in the first regime alone. In the second the IBS is paid
  // the regular way, and giving both would charge it twice.
  if (regime == 1) {
    i->SetCampo("PERCIBSSN", R("0.0288"));
    i->SetCampo("VALORIBSSN", R("0.29"));
  }
  Totais(c);
}

TEST_F(NFePreenchimentoTest, ASimplesNacionalNoteOf2027GivesTheDasSharesInPlaceOfTheRegularGroup) {
  const fs::path pasta = fs::path(QV_GOLDEN);
  const bool atualiza = std::getenv("QV_ATUALIZA_GOLDEN") != nullptr;
  struct Esperado {
    int regime;
    const char* nome;
    std::vector<std::pair<const char*, const char*>> campos;  // a fragment of the XML each must hold
    // Tags that must not appear, written with both brackets so that they match whole names:
    // "<gCBS>" is not found inside "<gCBSSN>", nor "<gIBS>" inside "<gIBSSN>".
    std::vector<const char*> ausentes;
  };
  // The fragments fix the order of the elements and their decimals, four for rates and two for
  // amounts. They also show what enters vNFTot: the shares inside the DAS do not, so the first
  // note stays at 1000.00, while the regular IBS does, giving 1000 + 0.41 + 0.41 = 1000.82.
  const Esperado casos[] = {
      {1, "simples-das-2027",
       {{"<CRT>1</CRT><tpRegimeIBSCBS>1</tpRegimeIBSCBS>", ""}, {"<indTot>1</indTot><cAtivSN>01</cAtivSN>", ""},
        {"<CST>000</CST><cClassTrib>000001</cClassTrib><gTribSN><gIBSSN><pIBSSN>0.0288</pIBSSN><vIBSSN>0.29</vIBSSN>"
         "</gIBSSN><gCBSSN><pCBSSN>1.0929</pCBSSN><vCBSSN>10.93</vCBSSN></gCBSSN></gTribSN></IBSCBS>", ""},
        {"<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS><gTribSN><vIBSSN>0.29</vIBSSN><vCBSSN>10.93</vCBSSN></gTribSN>"
         "</IBSCBSTot><vNFTot>1000.00</vNFTot>", ""}},
       {"<gIBSCBS>", "<gCBS>", "<gIBS>"}},
      {2, "simples-sublimite-2027",
       {{"<CRT>2</CRT><tpRegimeIBSCBS>2</tpRegimeIBSCBS>", ""},
        {"<gIBSCBS><vBC>820.00</vBC><gIBSUF><pIBSUF>0.0500</pIBSUF><vIBSUF>0.41</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0500"
         "</pIBSMun><vIBSMun>0.41</vIBSMun></gIBSMun><vIBS>0.82</vIBS></gIBSCBS><gTribSN><gCBSSN><pCBSSN>1.0929</pCBSSN>"
         "<vCBSSN>10.93</vCBSSN></gCBSSN></gTribSN>", ""},
        {"<gTribSN><vIBSSN>0.00</vIBSSN><vCBSSN>10.93</vCBSSN></gTribSN></IBSCBSTot><vNFTot>1000.82</vNFTot>", ""}},
       {"<gCBS>", "<gIBSSN>"}},
  };
  for (const auto& e : casos) {
    SCOPED_TRACE(e.nome);
    Caso c;
    // Note numbers 121 and 122, clear of those used by the golden cases.
    CasoSimples(c, e.regime, 120 + e.regime);
    std::string xml;
    try {
      xml = Gera(c);
    } catch (const std::exception& ex) {
      ADD_FAILURE() << ex.what() << "\n" << comp_.NotasFiscais()[0].ErroValidacaoCompleto();
      continue;
    }
    for (const auto& [trecho, _] : e.campos) EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
    for (const char* a : e.ausentes) EXPECT_EQ(xml.find(a), std::string::npos) << a;
    // xmllint, outside the program, against the installation's schema folder (010e with the project's two
    // files); package 010e alone refuses the fields it does not have.
    const fs::path arq = fs::temp_directory_path() / ("qv-simples-" + std::string(e.nome) + "-" + std::to_string(getpid()) + ".xml");
    std::ofstream(arq, std::ios::binary) << xml;
    const std::string xsd = std::string(QV_NFE_SCHEMAS) + "/nfe_v4.00.xsd";
    // A missing xmllint also gives a nonzero status, so the check fails rather than being passed
    // over.
    EXPECT_EQ(std::system(("xmllint --noout --schema " + xsd + " " + arq.string() + " >/dev/null 2>&1").c_str()), 0);
    fs::remove(arq);
    EXPECT_NE(ErroSchema("PL_010e_NT2025.002_v1.01", xml), "");
    EXPECT_TRUE(XmlsecConfere(xml, e.nome));
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(xml, motivo, {}, kRecebidaSimples), 0) << motivo;
    const fs::path golden = pasta / (std::string(e.nome) + ".xml");
    if (atualiza) std::ofstream(golden, std::ios::binary) << Mascara(xml);
    EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(golden).value_or(""));
  }
}

// The recipient abroad: a company of the United States with no Brazilian document.
void Exterior(nfe::TNFe& n) {
  // Changes just the recipient; idDest and CFOP stay those of the in-state sale. That is why this
  // change alone is refused with 773, and why the export row has to set idDest itself to reach
  // 733. The CEP of zero stands for none.
  auto& d = n.Dest;
  d.CNPJCPF.clear();
  d.IE.clear();
  d.idEstrangeiro = "";
  d.indIEDest = dfeConversao::inNaoContribuinte;
  d.EnderDest.cMun = 9999999;
  d.EnderDest.xMun = "EXTERIOR";
  d.EnderDest.UF = "EX";
  d.EnderDest.cPais = 2496;
  d.EnderDest.xPais = "ESTADOS UNIDOS";
  d.EnderDest.CEP = 0;
}

// The local authority's published rules, one broken at a time on an otherwise valid note.
TEST_F(NFePreenchimentoTest, NotesBrokenOneRuleAtATimeAreRefusedWithTheRuleCodeAndText) {
  using Quebra = std::function<void(nfe::TNFe&)>;
  auto c = [](const char* v) { return *Currency::Parse(v); };
  struct Regra {
    int cStat;
    std::string texto;
    // Changes the filled document in place. Each change should upset a single rule, so related
    // values are moved together where one alone would break another rule first.
    Quebra quebra;
  };
  // The numbers start from the note of 101.00. Total and payment move together, to 150 or 102, so
  // that the payment still matches. Paying 120 leaves 19 of change due: none given is 866, and 5
  // is 869. Among the duplicates, 50 + 51 reaches 101 with the dates out of order, whereas 50 + 50
  // falls 1.00 short with the dates right.
  const Regra regras[] = {
      {897, "Rejeição: Código numérico em formato inválido", [](nfe::TNFe& n) { n.Ide.cNF = 12345678; }},
      {897, "Rejeição: Código numérico em formato inválido", [](nfe::TNFe& n) { n.Ide.cNF = n.Ide.nNF; }},
      // A buyer in the United States with the in-state sale's CFOP: as an in-state note its destination
      // is another state's; as an export its CFOP is not one.
      {773, "Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial",
       [](nfe::TNFe& n) { Exterior(n); }},
      {733, "Rejeição: CFOP de operação interna e idDest <> 1 [nItem: 1]",
       [](nfe::TNFe& n) {
         Exterior(n);
         n.Ide.idDest = dfeConversao::doExterior;
       }},
      {564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens",
       [&](nfe::TNFe& n) { n.Total.ICMSTot.vProd = c("150"); n.Total.ICMSTot.vNF = c("150"); n.pag[0].vPag = c("150"); }},
      {531, "Rejeição: Total da BC ICMS difere do somatório dos itens",
       [&](nfe::TNFe& n) { n.Total.ICMSTot.vBC = c("99"); }},
      {532, "Rejeição: Total do ICMS difere do somatório dos itens",
       [&](nfe::TNFe& n) { n.Total.ICMSTot.vICMS = c("1"); }},
      {610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.",
       [&](nfe::TNFe& n) { n.Total.ICMSTot.vNF = c("102"); n.pag[0].vPag = c("102"); }},
      {629, "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial [nItem: 1]",
       [&](nfe::TNFe& n) { n.Det[0].Prod.vUnCom = 49; }},
      {866, "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota",
       [&](nfe::TNFe& n) { n.pag[0].vPag = c("120"); }},
      {869, "Rejeição: Valor do troco incorreto",
       [&](nfe::TNFe& n) { n.pag[0].vPag = c("120"); n.pag.vTroco = c("5"); }},
      {894, "Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão",
       [&](nfe::TNFe& n) { Duplicatas(n, {{"001", "2026-12-17", "101"}}, "101"); }},
      {867, "Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela anterior",
       [&](nfe::TNFe& n) { Duplicatas(n, {{"001", "2027-01-18", "50"}, {"002", "2026-12-18", "51"}}, "101"); }},
      {872, "Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura",
       [&](nfe::TNFe& n) { Duplicatas(n, {{"001", "2026-12-18", "50"}, {"002", "2027-01-18", "50"}}, "101"); }},
      // A return note paid in money (NT 2016.002: a return's payment is "90 - Sem Pagamento").
      {871, "Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento",
       [](nfe::TNFe& n) {
         // The payment filled for a sale is left in place on purpose of the rule: making the note
         // a return with its reference, and nothing else, turns the money payment into the error.
         n.Ide.finNFe = dfeConversaoNFe::fnDevolucao;
         n.Ide.NFref.New().refNFe = "35261211444777000161550010000012341000012345";
       }},
  };
  for (const auto& r : regras) {
    SCOPED_TRACE(r.cStat);
    Caso caso;
    Casos().front().second(caso);
    // Each row starts from a newly filled note, so the rows are independent of their order.
    Preenche(caso);
    r.quebra(comp_.NotasFiscais()[0].NFe());
    std::string xml;
    try {
      // Assina validates against the schema, so a change has to leave the document well formed for
      // it; what is tested is the authority's rules, not the layout.
      xml = Assina();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(xml, motivo, {}, kRecebida), r.cStat) << motivo;
    EXPECT_EQ(motivo, r.texto);
  }

  // Duplicates in order, due from the note's day, adding up to the invoice: accepted; so is a
  // duplicate without an invoice.
  for (bool comFatura : {true, false}) {
    Caso caso;
    Casos().front().second(caso);
    Preenche(caso);
    // 50.50 + 50.50 = 101.00, the first due on the day of issue itself, which is the earliest date
    // allowed.
    Duplicatas(comp_.NotasFiscais()[0].NFe(), {{"001", "2026-12-18", "50.5"}, {"002", "2027-01-18", "50.5"}},
               comFatura ? "101" : nullptr);
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(Assina(), motivo, {}, kRecebida), 0) << motivo;
  }

  // A duplicate without its number, which the program never writes: made by hand and signed.
  {
    Caso caso;
    Casos().front().second(caso);
    Preenche(caso);
    Duplicatas(comp_.NotasFiscais()[0].NFe(), {{"001", "2026-12-18", "50"}, {"002", "2027-01-18", "51"}}, "101");
    // The note is generated and validated with its number 002 in place, then loses its signature,
    // which the edit below would invalidate. Signing goes directly through the SSL layer
    // afterwards, because Assina would generate the XML again and validate it.
    std::string xml = std::regex_replace(Assina(), std::regex("<Signature[\\s\\S]*</Signature>"), "");
    // The replacement needs the text to be there: std::string::replace throws when given npos. The
    // 16 is the length of "<nDup>002</nDup>", 6 + 3 + 7.
    ASSERT_NE(xml.find("<nDup>002</nDup>"), std::string::npos);
    xml.replace(xml.find("<nDup>002</nDup>"), 16, "<nDup></nDup>");
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(comp_.SSL().AssinarDocumento(xml, "NFe", "infNFe").XML, motivo, {}, kRecebida), 857);
    EXPECT_EQ(motivo, "Rejeição: Número da parcela inválido ou não informado");
  }

  // What travels is what was signed: a changed name, a changed key.
  Caso caso;
  Casos().front().second(caso);
  const std::string xml = Gera(caso);
  std::string motivo;
  // The trade name is inside the signed part, so changing it after signing makes the digest
  // differ. The authority's check and xmlsec1, two separate implementations, must both notice.
  std::string alterado = std::regex_replace(xml, std::regex("<xFant>TESTE</xFant>"), "<xFant>OUTRA</xFant>");
  EXPECT_EQ(qvfakes::FakeSefaz::confere(alterado, motivo, {}, kRecebida), 297);
  EXPECT_EQ(motivo, "Rejeição: Assinatura difere do calculado");
  EXPECT_FALSE(XmlsecConfere(alterado, "alterado"));
}

// The signing certificate as the authority checks it: the issuer's own passes; another company's
// (its CNPJ base differs from the issuer's), one past its date, one whose subject names no CNPJ and
// one of an issuer the authority does not trust are refused with their codes and texts.
TEST_F(NFePreenchimentoTest, TheAuthorityRefusesACertificateThatIsNotTheIssuers) {
  Caso caso;
  Casos().front().second(caso);
  // One unsigned document is signed again for each certificate below, so the certificate is the
  // sole difference between the cases.
  const std::string semAssinatura = std::regex_replace(Gera(caso), std::regex("<Signature[\\s\\S]*</Signature>"), "");
  // Another company's certificate, of an issuer the authority trusts as it trusts the issuer's.
  ssltest::Opcoes outra, vencido, semCnpj;
  // The CNPJ follows the colon in the subject's common name. Its first eight digits, 11444777, are
  // compared with the issuer's 11222333; a branch of the same company would share them.
  outra.subject = "/C=BR/O=OUTRA EMPRESA SA/CN=OUTRA EMPRESA SA:11444777000161";
  vencido.diasValidade = -1;
  semCnpj.subject = "/C=BR/O=EMPRESA TESTE LTDA/CN=EMPRESA TESTE LTDA";
  const ssltest::Certificado deOutra = ssltest::Gerar(outra);
  const std::string confiaveis = ssltest::PastaTemp() + "/emissores-confiaveis.pem";
  // The trust file holds the issuer's certificate and the other company's. The latter must be in
  // it so that its refusal is for the CNPJ (213) and not for the chain (293).
  ssltest::GravarArquivo(confiaveis, ssltest::Padrao().certPem + deOutra.certPem);
  struct Certificado {
    const char* caso;
    ssltest::Certificado cert;
    int cStat;
    const char* texto;
  };
  // The expired certificate and the one without a CNPJ are generated apart and not added to the
  // trust file, yet they are expected to answer 291 and 292. The table thus also fixes that date
  // and CNPJ are examined before the chain.
  const Certificado casos[] = {
      {"do emitente", ssltest::Padrao(), 0, ""},
      {"de outra empresa", deOutra, 213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
      {"vencido", ssltest::Gerar(vencido), 291, "Rejeição: Certificado Assinatura Data Validade"},
      {"sem CNPJ", ssltest::Gerar(semCnpj), 292, "Rejeição: Certificado Assinatura sem CNPJ"},
      {"de emissor desconhecido", ssltest::Gerar(), 293, "Rejeição: Certificado Assinatura - erro Cadeia de Certificação"},
  };
  auto& certificados = static_cast<nfe::TConfiguracoesNFe&>(comp_.Configuracoes()).Certificados();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const ssltest::Certificado& cert = c.cert;
    // Replaces the certificate in the engine's configuration for the next signature. The password
    // belongs to the PFX, so the two are set together.
    certificados.SetDadosPFX(cert.pfx);
    certificados.SetSenha(cert.senha);
    const std::string assinado = comp_.SSL().AssinarDocumento(semAssinatura, "NFe", "infNFe").XML;
    // Each signature must be mathematically good, so that the refusal is about who signed. The
    // index in the array makes the file name, since the case's own text has spaces.
    ASSERT_TRUE(XmlsecConfere(assinado, "certificado-" + std::to_string(&c - casos)));
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(assinado, motivo, confiaveis, kRecebida), c.cStat) << motivo;
    // For the accepted certificate the text must be empty, which also shows that the authority
    // leaves no reason behind on success.
    EXPECT_EQ(motivo, c.texto);
  }
}

TEST(EstoqueNegativo, FiveLinesAtMostThenAnEllipsis) {
  std::vector<qv::nfe::TEstoqueNegativo> linhas;
  for (int i = 1; i <= 7; ++i)
    linhas.push_back({"P" + std::to_string(i), "PRODUTO", "1", "DEPOSITO", -7, "10-1,11-1"});
  const std::string m = qv::nfe::TValidaEstoqueNegativoNFeUseCase::Mensagem(linhas);
  // rfind with position 0 tests whether the message starts with this text. The heading appears
  // once, followed by one block for each line.
  EXPECT_EQ(m.rfind("Notas não podem ser emitidas, pois estoque ficará negativo\nP1-DEPOSITO ficará com estoque.\n"
                    "NFe : 10-1,11-1\n\n", 0), 0u);
  EXPECT_NE(m.find("P5-DEPOSITO"), std::string::npos);
  EXPECT_EQ(m.find("P6-DEPOSITO"), std::string::npos);
  // Seven lines were given and five are shown; the ellipsis tells the user that the list goes on.
  EXPECT_EQ(m.substr(m.size() - 4), "...\n");
  // An empty message means that nothing prevents the sending, so no lines must give no heading
  // either.
  EXPECT_EQ(qv::nfe::TValidaEstoqueNegativoNFeUseCase::Mensagem({}), "");
  // The query's rows become the message; a query that cannot run refuses instead of passing.
  using qv::nfe::TValidaEstoqueNegativoNFeUseCase;
  // The query is a static setting shared by the whole program, and this one holds the local
  // `linhas` by reference. It has to be replaced before the test ends, as the SetConsulta(nullptr)
  // below does.
  TValidaEstoqueNegativoNFeUseCase::SetConsulta([&](const std::vector<std::int64_t>& c) {
    EXPECT_EQ(c, (std::vector<std::int64_t>{1, 2}));
    return std::vector<qv::nfe::TEstoqueNegativo>(linhas.begin(), linhas.begin() + 1);
  });
  EXPECT_EQ(TValidaEstoqueNegativoNFeUseCase::executar(std::vector<std::int64_t>{1, 2}),
            "Notas não podem ser emitidas, pois estoque ficará negativo\nP1-DEPOSITO ficará com estoque.\n"
            "NFe : 10-1,11-1\n\n");
  TValidaEstoqueNegativoNFeUseCase::SetConsulta(
      [](const std::vector<std::int64_t>&) -> std::vector<qv::nfe::TEstoqueNegativo> {
        throw std::runtime_error("Servidor Inoperante!");
      });
  // The exception does not reach the caller: it becomes a message, and a message that is not empty
  // stops the sending just as negative stock does.
  EXPECT_EQ(TValidaEstoqueNegativoNFeUseCase::executar(std::vector<std::int64_t>{1, 2}),
            "Não foi possível verificar o estoque das notas: Servidor Inoperante!\n");
  // Removes the query. With none set the check reports nothing and the notes go on.
  TValidaEstoqueNegativoNFeUseCase::SetConsulta(nullptr);
  EXPECT_EQ(TValidaEstoqueNegativoNFeUseCase::executar(std::vector<std::int64_t>{1, 2}), "");
}

// The layout's code table decides what an answer does to the record.
TEST(DecisaoDoRetorno, CodesOfTheLayout) {
  using qv::nfe::TDecisaoRetorno;
  // Covers each decision with the codes that lead to it. Codes such as 204 or 233, and 0 when
  // there is no answer, decide nothing about the record.
  const std::pair<int, TDecisaoRetorno> casos[] = {
      {100, TDecisaoRetorno::Autorizada}, {150, TDecisaoRetorno::Autorizada},   {101, TDecisaoRetorno::Cancelada},
      {151, TDecisaoRetorno::Cancelada},  {155, TDecisaoRetorno::Cancelada},    {110, TDecisaoRetorno::Denegada},
      {205, TDecisaoRetorno::Denegada},   {301, TDecisaoRetorno::Denegada},     {302, TDecisaoRetorno::Denegada},
      {303, TDecisaoRetorno::Denegada},   {217, TDecisaoRetorno::NaoEncontrada}, {233, TDecisaoRetorno::Nenhuma},
      {234, TDecisaoRetorno::Nenhuma},    {204, TDecisaoRetorno::Nenhuma},      {0, TDecisaoRetorno::Nenhuma}};
  for (const auto& [cStat, d] : casos) EXPECT_EQ(qv::nfe::DecisaoDoRetorno(cStat), d) << cStat;
  // The key is taken from the bracketed chNFe part of the rejection's text, 44 digits, without the
  // receipt number that follows it in brackets of its own.
  EXPECT_EQ(qv::nfe::ChaveDoMotivo("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso "
                                   "[chNFe:35261211222333000181550010000000011000000010][nRec:1]"),
            "35261211222333000181550010000000011000000010");
}

// The fillers' own rules, read on the engine's document before it is written.
TEST_F(NFePreenchimentoTest, FillerRules) {
  auto normal = [](Caso& c) { Casos().front().second(c); };
  // `prepara` changes the record after the normal case is complete, and `confere` reads the
  // engine's document. Nothing is signed or validated, so values the schema would refuse can be
  // used. The totals are not summed again either: they stay those of 101.00 unless the row sets
  // them.
  struct Regra {
    const char* nome;
    std::function<void(Caso&)> prepara;
    std::function<void(nfe::TNFe&)> confere;
  };
  const Regra regras[] = {
      {"estorno", [](Caso& c) { c.nfe.SetCampo("FINALIDADENOTA", Variant(3)); },
       [](nfe::TNFe& n) { EXPECT_EQ(n.Ide.natOp, "999 – Estorno de NF-e não cancelada no prazo legal"); }},
      {"natureza da CFOP",
       [](Caso& c) {
         // With no nature of its own the note takes the CFOP's description, cut to the layout's 60
         // characters: 75 letters go in and 60 come out.
         c.nfe.SetCampo("NATUREZAOPERACAO", Variant(""));
         c.comp.Define(c.nfe, "DESCRICAOCFOP", Variant(std::string(75, 'x')));
       },
       [](nfe::TNFe& n) { EXPECT_EQ(n.Ide.natOp, std::string(60, 'x')); }},
      {"isento em SP",
       [](Caso& c) { c.comp.Define(c.nfe, "IEJURIDICADESTINATARIO", Variant("ISENTO")); },
       [](nfe::TNFe& n) {
         // The same "ISENTO" gives different results by the recipient's state: in SP a
         // non-contributor with no registration written, in RJ, the next row, an exempt
         // contributor.
         EXPECT_EQ(n.Dest.indIEDest, dfeConversao::inNaoContribuinte);
         EXPECT_EQ(n.Dest.IE, "");
       }},
      {"isento no RJ",
       [](Caso& c) {
         c.comp.Define(c.nfe, "IEJURIDICADESTINATARIO", Variant("ISENTO"));
         c.comp.Define(c.nfe, "UFDESTINATARIO", Variant("RJ"));
       },
       [](nfe::TNFe& n) { EXPECT_EQ(n.Dest.indIEDest, dfeConversao::inIsento); }},
      {"contador", [](Caso& c) { c.empresa["UF"] = "BA"; },
       [](nfe::TNFe& n) {
         // The issuer's state alone brings this entry: neither the record nor the company's data
         // names the CNPJ.
         ASSERT_EQ(n.autXML.Count(), 1);
         EXPECT_EQ(n.autXML[0].CNPJCPF, "13937073000156");
       }},
      {"gorjeta e ex-tipi vazio",
       [](Caso& c) {
         // Both flags are set, so the row also shows which wins: the tip gives the product its
         // name. The second item is untouched and shows the seven-digit NCM padded to eight.
         c.nfe.ListItem[0]->SetCampo("GORJETA", Variant("S"));
         c.nfe.ListItem[0]->SetCampo("COUVERT", Variant("S"));
       },
       [](nfe::TNFe& n) {
         EXPECT_EQ(n.Det[0].Prod.cProd, "999999");
         EXPECT_EQ(n.Det[0].Prod.xProd, "GORJETA");
         EXPECT_EQ(n.Det[0].Prod.NCM, "00000000");
         EXPECT_EQ(n.Det[1].Prod.NCM, "06109100");
         EXPECT_EQ(n.Det[1].Prod.EXTIPI, "");
       }},
      {"quantidade tributada",
       [](Caso& c) {
         c.nfe.ListItem[1]->SetCampo("QUANTIDADETRIBUTADA", R("2"));
         c.comp.Define(*c.nfe.ListItem[1], "UNIDADETRIBUTADA", Variant("CX"));
       },
       [](nfe::TNFe& n) {
         // The value of the line stays the rounded 1.00 and the taxable unit price is derived from
         // it: 1.00 / 2 = 0.5.
         EXPECT_EQ(n.Det[1].Prod.vProd, *Currency::Parse("1"));
         EXPECT_DOUBLE_EQ(n.Det[1].Prod.vUnTrib, 0.5);
         EXPECT_EQ(n.Det[1].Prod.uTrib, "CX");
       }},
      {"grade e FCP",
       [](Caso& c) {
         auto& i = *c.nfe.ListItem[0];
         i.SetCampo("GRADE", Variant(5));
         i.SetCampo("GRADEDESCRICAO", Variant("AZUL M"));
         i.SetCampo("INFADICIONAIS", Variant("LOTE A"));
         i.SetCampo("VALORBCFCP", R("1234.5"));
         i.SetCampo("PERCENTFCP", R("2"));
         i.SetCampo("VALORICMSFCP", R("24.69"));
       },
       [](nfe::TNFe& n) {
         // The parts are joined as they come, the item's own text following the grid's description
         // directly. Amounts are written the Brazilian way, with a point for thousands and a comma
         // for decimals; 1234.50 x 2 % = 24.69.
         EXPECT_EQ(n.Det[0].infAdProd, "Grade AZUL MLOTE A vBCFCP: R$ 1.234,50 pFCP: 2,00 vFCP: R$ 24,69");
       }},
      {"IPI por unidade",
       [](Caso& c) {
         auto& i = *c.nfe.ListItem[0];
         c.comp.Define(i, "CSTIPI", Variant("50"));
         i.SetCampo("QUANTIDADETRIBUTADA", R("4"));
         i.SetCampo("VALORIPI", R("10"));
       },
       [](nfe::TNFe& n) {
         // Without IPIPERCENTUAL the tax is expressed by unit: 10.00 / 4 = 2.50 for each one, with
         // no base written.
         EXPECT_EQ(n.Det[0].Imposto.IPI.vUnid, *Currency::Parse("2.5"));
         EXPECT_EQ(n.Det[0].Imposto.IPI.qUnid, *Currency::Parse("4"));
         EXPECT_EQ(n.Det[0].Imposto.IPI.vBC, Currency());
       }},
      {"redução da base",
       [](Caso& c) { c.nfe.ListItem[0]->SetCampo("PERCENTUALREDBC", R("30")); },
       [](nfe::TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.pRedBC, *Currency::Parse("70")); }},
      {"cartão, pix e troco",
       [](Caso& c) {
         auto cartao = Linha("TNFeFormaPagamento");
         cartao->SetCampo("TIPOPAGAMENTO", Variant("03"));
         cartao->SetCampo("VALOR", R("50"));
         cartao->SetCampo("CODADMINISTRADORA", Variant(12));
         c.comp.Define(*cartao, "TIPOINTEGRACAO", Variant(0));
         c.comp.Define(*cartao, "BANDEIRA", Variant("02"));
         auto pix = Linha("TNFeFormaPagamento");
         pix->SetCampo("TIPOPAGAMENTO", Variant("17"));
         pix->SetCampo("VALOR", R("60"));
         pix->SetCampo("CODAUTORIZACAO", Variant("E123"));
         // Replaces the list, dropping the cash payment that Totais added; appending would leave
         // 101 more in the payments and a different change.
         c.nfe.ListFormaPagamentoNFe = {cartao, pix};
       },
       [](nfe::TNFe& n) {
         EXPECT_EQ(n.pag[0].tPag, dfeConversao::fpCartaoCredito);
         EXPECT_EQ(n.pag[0].tpIntegra, dfeConversao::tiPagNaoIntegrado);
         // The authorisation code on the payment makes it an integrated one, whereas the card
         // above is given as not integrated by its TIPOINTEGRACAO of 0.
         EXPECT_EQ(n.pag[1].tpIntegra, dfeConversao::tiPagIntegrado);
         EXPECT_EQ(n.pag[1].cAut, "E123");
         EXPECT_EQ(n.pag.vTroco, *Currency::Parse("9"));  // 110 paid for 101
       }},
      {"duplicatas sem fatura",
       [](Caso& c) {
         auto d = Linha("TNFeDuplicata");
         d->SetCampo("NUMERODUPLICATA", Variant("001"));
         d->SetCampo("VALORDUPLICATA", R("101"));
         c.nfe.DuplicatasNFe.push_back(d);
       },
       [](nfe::TNFe& n) {
         EXPECT_EQ(n.Cobr.Fat.nFat, "");
         ASSERT_EQ(n.Cobr.Dup.Count(), 1);
         EXPECT_EQ(n.Cobr.Dup[0].nDup, "001");
       }},
      {"referência numa venda", [](Caso& c) {
         // Shares its key with the return case, but here the purpose of the note stays a sale, so
         // the filler must leave the reference out.
         auto r = Linha("TNFeReferenciada");
         r->SetCampo("CHAVENFEREFERENCIADA", Variant("35261211444777000161550010000012341000012345"));
         c.nfe.ListNFeReferenciada.push_back(r);
       },
       [](nfe::TNFe& n) { EXPECT_EQ(n.Ide.NFref.Count(), 0); }},
  };
  for (const auto& r : regras) {
    SCOPED_TRACE(r.nome);
    Caso c;
    normal(c);
    // Between building and filling, because Preenche computes the IBS/CBS from the record again
    // and has to see the change.
    r.prepara(c);
    Preenche(c);
    r.confere(comp_.NotasFiscais()[0].NFe());
  }

  // An unknown code stops the filling, naming the item.
  Caso c;
  normal(c);
  // The code is defined on the second item, after a good first one, so the message has to give the
  // position of the faulty item and not simply the first.
  c.comp.Define(*c.nfe.ListItem[1], "CST", Variant("77"));
  try {
    Preenche(c);
    ADD_FAILURE() << "an unknown CST was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Código '77' desconhecido para o CST do ICMS no item 2."), std::string::npos)
        << e.what();
  }
}

}  // namespace
