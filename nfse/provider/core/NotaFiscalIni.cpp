// The INI text form of a provider note (TNotaFiscal::LerArqIni and GerarNFSeIni): one table of keys per
// section, read and written by the same rows, the layout-dependent codes through the selected provider.
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/dfe/DfeIniForm.h"
#include "nfse/common/Inteiro.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nfse::provider {

namespace {

namespace ini = dfe::iniForm;
namespace conv = NFSeXConversao;
using P = INFSeXProvider;
using qv::data::Currency;

// A key the reader skips when it is absent (the model keeps its value).
constexpr const char* kAusente = "\x01";

// Whether the reader reads the key and the writer writes it.
struct Modo {
  // Reading and writing are separate switches because some keys are accepted but not written back,
  // and one is written but not read. Acrescentar and LerSecao each test their own switch before
  // touching the row's functions.
  constexpr Modo(bool le, bool escreve) : Le(le), Escreve(escreve) {}
  bool Le;
  bool Escreve;
};

// One row joins a key to a field of O through two captureless lambdas, which convert to plain
// function pointers, so a row holds no state and the provider has to be passed to each call.
// Gravar may be null only where M forbids writing, since the writer tests M before calling it.
template <class O>
struct Chave {
  const char* Nome;
  const char* Padrao;  // the reader's default; nullptr is the empty text
  Modo M;
  void (*Ler)(O&, const std::string&, P&);
  std::string (*Gravar)(const O&, P&);
  // The spelling used on output when it differs from the one looked up on input: the item row
  // ValorISS is read under that name and written as ValorIss. Null means Nome serves both ways.
  const char* NomeEscrito = nullptr;
};

// LerSecao hands an absent key over as empty text, so whatever LeInteiro32 gives no value for ends
// as 0 in the field and does not stop the read.
int Inteiro(const std::string& v) { return nfse::common::LeInteiro32(v).value_or(0); }
// The overloads on Currency and double let one DEC macro serve both kinds of field; the compiler
// picks by the field's type, here and in Dec.
void LerDec(Currency& c, const std::string& v) { c = Currency::FromDouble(ini::LerDecimal(v, 0)); }
void LerDec(double& d, const std::string& v) { d = ini::LerDecimal(v, 0); }
std::string Dec(Currency c) { return ini::DecimalTexto(c.ToDouble()); }
std::string Dec(double d) { return ini::DecimalTexto(d); }
// Dates of the note itself: an empty text leaves the date, "0" or a text that is no date clears it.
void LerDataA(dfe::TDateTime& d, const std::string& v) {
  // An absent key arrives as empty text too, so a section without DataEmissao keeps the date the
  // note already had.
  if (v.empty()) return;
  try {
    d = ini::LerData(v);
  } catch (const dfe::EConversao&) {
    d = 0;
  }
}
// A date of zero or less is written as today's, so reading that text back gives a date where the
// note had none. DataB makes no such substitution.
std::string DataA(dfe::TDateTime d) { return ini::DataTexto(d > 0 ? d : dfe::DatePart(dfe::Agora()), false); }
// Dates of the national groups: anything that is no date reads as now.
void LerDataB(dfe::TDateTime& d, const std::string& v) {
  try {
    d = ini::LerData(v);
  } catch (const dfe::EConversao&) {
    d = 0;
  }
  // Zero stands both for a failed parse and for a text that parses to zero, so this one test
  // covers the two cases.
  if (d == 0) d = dfe::Agora();
}
std::string DataB(dfe::TDateTime d) { return ini::DataTexto(d, false); }

// LE rows are read and written, SL rows only read, SE rows only written. An SL field is therefore
// lost when a note is written and read again, and the one SE row, xPais of the intermediary, shows
// in the text but is ignored on reading.
#define LE Modo(true, true)
#define SL Modo(true, false)
#define SE Modo(false, true)
// The row macros name the record type as O, so each table needs O defined as its own record: the
// lambda's parameter must match the row's pointer type exactly or the conversion fails to compile.
// An absent key reaches a TXT row as empty text and blanks the field.
#define TXT(M, k, campo) \
  {k, nullptr, M, [](O& o, const std::string& v, P&) { o.campo = v; }, [](const O& o, P&) { return std::string(o.campo); }}
#define INT(M, k, campo)                                                     \
  {k, nullptr, M, [](O& o, const std::string& v, P&) { o.campo = Inteiro(v); }, \
   [](const O& o, P&) { return std::to_string(o.campo); }}
#define DEC(M, k, campo) \
  {k, nullptr, M, [](O& o, const std::string& v, P&) { LerDec(o.campo, v); }, [](const O& o, P&) { return Dec(o.campo); }}
// Pick DATA_A where a missing date must leave the field alone and DATA_B where the field must end
// up holding some date; the two differ on output as well, through DataA and DataB.
#define DATA_A(M, k, campo) \
  {k, nullptr, M, [](O& o, const std::string& v, P&) { LerDataA(o.campo, v); }, [](const O& o, P&) { return DataA(o.campo); }}
#define DATA_B(M, k, campo) \
  {k, nullptr, M, [](O& o, const std::string& v, P&) { LerDataB(o.campo, v); }, [](const O& o, P&) { return DataB(o.campo); }}
// A layout-dependent code, through the provider's conversion.
#define EP(M, k, padrao, campo, Nome)                                                          \
  {k, padrao, M,                                                                               \
   [](O& o, const std::string& v, P& p) {                                                      \
     bool ok = false;                                                                          \
     o.campo = p.StrTo##Nome(ok, v);                                                           \
   },                                                                                          \
   [](const O& o, P& p) { return p.Nome##ToStr(o.campo); }}
// A code of the fixed tables.
#define ET(M, k, padrao, campo, Nome)                                                          \
  {k, padrao, M,                                                                               \
   [](O& o, const std::string& v, P&) {                                                        \
     bool ok = false;                                                                          \
     o.campo = conv::StrTo##Nome(ok, v);                                                       \
   },                                                                                          \
   [](const O& o, P&) { return conv::Nome##ToStr(o.campo); }}

// Gives the five address rows that several sections share under the same keys. The field called
// Endereco inside an address holds the street, so with raiz as Tomador.Endereco the key Logradouro
// fills Tomador.Endereco.Endereco. UF, CEP and the rest differ in mode or handling between
// sections and stay in the tables themselves.
#define ENDERECO(M, raiz)                                                                                    \
  TXT(M, "Logradouro", raiz.Endereco), TXT(M, "Numero", raiz.Numero), TXT(M, "Complemento", raiz.Complemento), \
      TXT(M, "Bairro", raiz.Bairro), TXT(M, "CodigoMunicipio", raiz.CodigoMunicipio)

// ---- The tables ------------------------------------------------------------------------------------------

#define O TNFSe

// The writer adds CodigoVerificacao to this section by hand; it has no row here, so the reader
// does not pick it up. Numero also feeds cNFSe after the read.
const Chave<O> kIdentificacaoNFSe[] = {
    TXT(LE, "Numero", Numero),
    TXT(LE, "NumeroLote", NumeroLote),
};

// The defaults of EP rows are codes of the selected provider's layout, so "1" means whatever that
// provider's conversion makes of it. When the section lacks Numero or Serie, the RPS gets "0" for
// them and not blank text. Situacao and Vencimento are accepted but not written.
const Chave<O> kIdentificacaoRps[] = {
    EP(LE, "SituacaoTrib", "tp", SituacaoTrib, SituacaoTrib),
    EP(LE, "Producao", "1", Producao, SimNao),
    EP(LE, "Status", "1", StatusRps, StatusRPS),
    TXT(LE, "OutrasInformacoes", OutrasInformacoes),
    {"TipoTributacaoRPS", kAusente, LE,
     [](O& o, const std::string& v, P& p) {
       // The conversion needs this flag but the row does not consult it: an unknown code takes
       // whatever value the conversion returns. The EP and ET rows work the same way.
       bool ok = false;
       // Reached only when the key is present, because its default is kAusente; otherwise the
       // value already in the note stands.
       o.TipoTributacaoRPS = p.StrToTipoTributacaoRPS(ok, v);
     },
     [](const O& o, P& p) { return p.TipoTributacaoRPSToStr(o.TipoTributacaoRPS); }, "TipoTributacaoRps"},
    TXT(LE, "SeriePrestacao", SeriePrestacao),
    {"Numero", "0", LE, [](O& o, const std::string& v, P&) { o.IdentificacaoRps.Numero = v; },
     [](const O& o, P&) { return o.IdentificacaoRps.Numero; }},
    {"Serie", "0", LE, [](O& o, const std::string& v, P&) { o.IdentificacaoRps.Serie = v; },
     [](const O& o, P&) { return o.IdentificacaoRps.Serie; }},
    EP(LE, "Tipo", "1", IdentificacaoRps.Tipo, TipoRPS),
    DATA_A(LE, "DataEmissao", DataEmissao),
    DATA_A(LE, "Competencia", Competencia),
    ET(LE, "NaturezaOperacao", "0", NaturezaOperacao, NaturezaOperacao),
    DEC(LE, "PercentualCargaTributaria", PercentualCargaTributaria),
    DEC(LE, "ValorCargaTributaria", ValorCargaTributaria),
    DEC(LE, "PercentualCargaTributariaMunicipal", PercentualCargaTributariaMunicipal),
    DEC(LE, "ValorCargaTributariaMunicipal", ValorCargaTributariaMunicipal),
    DEC(LE, "PercentualCargaTributariaEstadual", PercentualCargaTributariaEstadual),
    DEC(LE, "ValorCargaTributariaEstadual", ValorCargaTributariaEstadual),
    {"verAplic", "MotorNFSeX-1.00", LE, [](O& o, const std::string& v, P&) { o.verAplic = v; },
     [](const O& o, P&) { return o.verAplic; }},
    ET(LE, "tpEmit", "1", tpEmit, tpEmit),
    ET(LE, "RegRec", nullptr, RegRec, RegRec),
    TXT(LE, "InformacoesComplementares", InformacoesComplementares),
    INT(SL, "Situacao", Situacao),
    DATA_A(SL, "Vencimento", Vencimento),
};

// Read whenever the section is there, but written only when the replaced RPS has a number.
const Chave<O> kRpsSubstituido[] = {
    TXT(LE, "Numero", RpsSubstituido.Numero),
    TXT(LE, "Serie", RpsSubstituido.Serie),
    EP(LE, "Tipo", "1", RpsSubstituido.Tipo, TipoRPS),
};

// Two keys are easy to confuse: OptanteSN fills the yes/no field OptanteSimplesNacional, while the
// field named OptanteSN is filled by opSimpNac.
const Chave<O> kPrestador[] = {
    EP(LE, "Regime", "0", RegimeEspecialTributacao, RegimeEspecialTributacao),
    EP(LE, "OptanteSN", "1", OptanteSimplesNacional, SimNao),
    ET(LE, "opSimpNac", "2", OptanteSN, OptanteSN),
    EP(LE, "IncentivadorCultural", "1", IncentivadorCultural, SimNao),
    TXT(LE, "CNPJ", Prestador.IdentificacaoPrestador.CpfCnpj),
    TXT(LE, "InscricaoMunicipal", Prestador.IdentificacaoPrestador.InscricaoMunicipal),
    TXT(LE, "NIF", Prestador.IdentificacaoPrestador.Nif),
    ET(LE, "cNaoNIF", "0", Prestador.IdentificacaoPrestador.cNaoNIF, NaoNIF),
    TXT(LE, "CAEPF", Prestador.IdentificacaoPrestador.CAEPF),
    TXT(LE, "RazaoSocial", Prestador.RazaoSocial),
    TXT(LE, "NomeFantasia", Prestador.NomeFantasia),
    ENDERECO(LE, Prestador.Endereco),
    // The state also gives the IBGE code: SP when the key is absent, 0 outside the 27 states.
    {"UF", nullptr, LE,
     [](O& o, const std::string& v, P&) { o.Prestador.Endereco.UF = v; },
     [](const O& o, P&) { return o.Prestador.Endereco.UF; }},
    INT(LE, "CodigoPais", Prestador.Endereco.CodigoPais),
    TXT(LE, "xPais", Prestador.Endereco.xPais),
    TXT(LE, "CEP", Prestador.Endereco.CEP),
    TXT(LE, "Telefone", Prestador.Contato.Telefone),
    TXT(LE, "Email", Prestador.Contato.Email),
    {"RegimeApuracaoSN", kAusente, SL,
     [](O& o, const std::string& v, P&) {
       bool ok = false;
       // Two guards protect the existing value: kAusente skips the row when the key is missing,
       // and this test skips a key that is present but blank.
       if (!v.empty()) o.RegimeApuracaoSN = conv::StrToRegimeApuracaoSN(ok, v);
     },
     nullptr},
    TXT(SL, "xMunicipio", Prestador.Endereco.xMunicipio),
};

// UF is plain text here; unlike the provider's section, no state code is derived from it after the
// read.
const Chave<O> kTomador[] = {
    EP(LE, "Tipo", "1", Tomador.IdentificacaoTomador.Tipo, TipoPessoa),
    TXT(LE, "CNPJCPF", Tomador.IdentificacaoTomador.CpfCnpj),
    TXT(LE, "InscricaoMunicipal", Tomador.IdentificacaoTomador.InscricaoMunicipal),
    TXT(LE, "NIF", Tomador.IdentificacaoTomador.Nif),
    ET(LE, "cNaoNIF", "0", Tomador.IdentificacaoTomador.cNaoNIF, NaoNIF),
    TXT(LE, "CAEPF", Tomador.IdentificacaoTomador.CAEPF),
    TXT(LE, "InscricaoEstadual", Tomador.IdentificacaoTomador.InscricaoEstadual),
    TXT(LE, "RazaoSocial", Tomador.RazaoSocial),
    TXT(LE, "TipoLogradouro", Tomador.Endereco.TipoLogradouro),
    ENDERECO(LE, Tomador.Endereco),
    TXT(LE, "xMunicipio", Tomador.Endereco.xMunicipio),
    TXT(LE, "UF", Tomador.Endereco.UF),
    INT(LE, "CodigoPais", Tomador.Endereco.CodigoPais),
    TXT(LE, "CEP", Tomador.Endereco.CEP),
    TXT(LE, "xPais", Tomador.Endereco.xPais),
    TXT(LE, "Telefone", Tomador.Contato.Telefone),
    TXT(LE, "Email", Tomador.Contato.Email),
    EP(LE, "AtualizaTomador", "1", Tomador.AtualizaTomador, SimNao),
    EP(LE, "TomadorExterior", "1", Tomador.TomadorExterior, SimNao),
};

// The intermediary is one INI section split over three tables, so that the writer can leave out
// the address rows alone. The reader applies all three to the same section.
const Chave<O> kIntermediario[] = {
    TXT(LE, "CNPJCPF", Intermediario.Identificacao.CpfCnpj),
    TXT(LE, "InscricaoMunicipal", Intermediario.Identificacao.InscricaoMunicipal),
    TXT(LE, "NIF", Intermediario.Identificacao.Nif),
    ET(LE, "cNaoNIF", "0", Intermediario.Identificacao.cNaoNIF, NaoNIF),
    TXT(LE, "CAEPF", Intermediario.Identificacao.CAEPF),
    TXT(LE, "RazaoSocial", Intermediario.RazaoSocial),
};
// Follows kIntermediario inside the same section without a header of its own, so its key names
// must not clash with those of the other two tables.
const Chave<O> kIntermediarioEndereco[] = {
    ENDERECO(LE, Intermediario.Endereco),
    TXT(LE, "xMunicipio", Intermediario.Endereco.xMunicipio),
    TXT(LE, "UF", Intermediario.Endereco.UF),
    INT(LE, "CodigoPais", Intermediario.Endereco.CodigoPais),
    TXT(LE, "CEP", Intermediario.Endereco.CEP),
    TXT(SE, "xPais", Intermediario.Endereco.xPais),
};
const Chave<O> kIntermediarioContato[] = {
    TXT(LE, "Telefone", Intermediario.Contato.Telefone),
    TXT(LE, "Email", Intermediario.Contato.Email),
};

const Chave<O> kConstrucaoCivil[] = {
    TXT(LE, "CodigoObra", ConstrucaoCivil.CodigoObra),
    TXT(LE, "Art", ConstrucaoCivil.Art),
    TXT(LE, "inscImobFisc", ConstrucaoCivil.inscImobFisc),
};
// Read together with kConstrucaoCivil, but written only when the site has a street or a CEP. The
// keys are listed one by one because ENDERECO would bring CodigoMunicipio with it.
const Chave<O> kConstrucaoCivilEndereco[] = {
    TXT(LE, "CEP", ConstrucaoCivil.Endereco.CEP),
    TXT(LE, "xMunicipio", ConstrucaoCivil.Endereco.xMunicipio),
    TXT(LE, "UF", ConstrucaoCivil.Endereco.UF),
    TXT(LE, "Logradouro", ConstrucaoCivil.Endereco.Endereco),
    TXT(LE, "Numero", ConstrucaoCivil.Endereco.Numero),
    TXT(LE, "Complemento", ConstrucaoCivil.Endereco.Complemento),
    TXT(LE, "Bairro", ConstrucaoCivil.Endereco.Bairro),
};

// The rows from TipoLancamento down are input only. As LerSecao gives an absent key its default,
// reading a text made by GerarNFSeIni blanks CFPS and the service address and sets the launch type
// from "P".
const Chave<O> kServico[] = {
    TXT(LE, "ItemListaServico", Servico.ItemListaServico),
    TXT(LE, "CodigoCnae", Servico.CodigoCnae),
    TXT(LE, "CodigoTributacaoMunicipio", Servico.CodigoTributacaoMunicipio),
    TXT(LE, "Discriminacao", Servico.Discriminacao),
    TXT(LE, "CodigoMunicipio", Servico.CodigoMunicipio),
    INT(LE, "CodigoPais", Servico.CodigoPais),
    EP(LE, "ExigibilidadeISS", "1", Servico.ExigibilidadeISS, ExigibilidadeISS),
    INT(LE, "MunicipioIncidencia", Servico.MunicipioIncidencia),
    TXT(LE, "UFPrestacao", Servico.UFPrestacao),
    EP(LE, "ResponsavelRetencao", nullptr, Servico.ResponsavelRetencao, ResponsavelRetencao),
    ET(LE, "Operacao", nullptr, Servico.Operacao, Operacao),
    EP(LE, "Tributacao", nullptr, Servico.Tributacao, Tributacao),
    TXT(LE, "CodigoNBS", Servico.CodigoNBS),
    TXT(LE, "CodigoInterContr", Servico.CodigoInterContr),
    {"TipoLancamento", "P", SL,
     [](O& o, const std::string& v, P&) {
       bool ok = false;
       o.Servico.TipoLancamento = conv::StrToTipoLancamento(ok, v);
     },
     nullptr},
    DEC(SL, "ValorTotalRecebido", Servico.ValorTotalRecebido),
    TXT(SL, "CFPS", Servico.CFPS),
    TXT(SL, "Bairro", Servico.Endereco.Bairro),
    TXT(SL, "CEP", Servico.Endereco.CEP),
    TXT(SL, "xMunicipio", Servico.Endereco.xMunicipio),
    TXT(SL, "Complemento", Servico.Endereco.Complemento),
    TXT(SL, "Logradouro", Servico.Endereco.Endereco),
    TXT(SL, "Numero", Servico.Endereco.Numero),
    TXT(SL, "xPais", Servico.Endereco.xPais),
    TXT(SL, "UF", Servico.Endereco.UF),
};

// Codes left out of the section come from the defaults given here, "0" or "00" depending on the
// code table. Amount and currency are also what the writer looks at to decide whether the section
// appears.
const Chave<O> kComercioExterior[] = {
    ET(LE, "mdPrestacao", "0", Servico.comExt.mdPrestacao, mdPrestacao),
    ET(LE, "vincPrest", "0", Servico.comExt.vincPrest, vincPrest),
    INT(LE, "tpMoeda", Servico.comExt.tpMoeda),
    {"vServMoeda", "0", LE, [](O& o, const std::string& v, P&) { LerDec(o.Servico.comExt.vServMoeda, v); },
     [](const O& o, P&) { return Dec(o.Servico.comExt.vServMoeda); }},
    ET(LE, "mecAFComexP", "00", Servico.comExt.mecAFComexP, mecAFComexP),
    ET(LE, "mecAFComexT", "00", Servico.comExt.mecAFComexT, mecAFComexT),
    ET(LE, "movTempBens", "00", Servico.comExt.movTempBens, MovTempBens),
    TXT(LE, "nDI", Servico.comExt.nDI),
    TXT(LE, "nRE", Servico.comExt.nRE),
    INT(LE, "mdic", Servico.comExt.mdic),
};

const Chave<O> kLocacao[] = {
    ET(LE, "categ", "1", Servico.Locacao.categ, categ),
    ET(LE, "objeto", "1", Servico.Locacao.objeto, objeto),
    TXT(LE, "extensao", Servico.Locacao.extensao),
    INT(LE, "nPostes", Servico.Locacao.nPostes),
};

// The dates go through LerDataB, so a dtIni that is no date becomes the present moment; being
// above zero, that alone is enough for the writer to write the section again.
const Chave<O> kEvento[] = {
    TXT(LE, "xNome", Servico.Evento.xNome),
    DATA_B(LE, "dtIni", Servico.Evento.dtIni),
    DATA_B(LE, "dtFim", Servico.Evento.dtFim),
    TXT(LE, "idAtvEvt", Servico.Evento.idAtvEvt),
    TXT(LE, "CEP", Servico.Evento.Endereco.CEP),
    TXT(LE, "xMunicipio", Servico.Evento.Endereco.xMunicipio),
    TXT(LE, "UF", Servico.Evento.Endereco.UF),
    TXT(LE, "Logradouro", Servico.Evento.Endereco.Endereco),
    TXT(LE, "Complemento", Servico.Evento.Endereco.Complemento),
    TXT(LE, "Bairro", Servico.Evento.Endereco.Bairro),
    TXT(SL, "Numero", Servico.Evento.Endereco.Numero),
};

const Chave<O> kRodoviaria[] = {
    ET(LE, "categVeic", "00", Servico.ExplRod.categVeic, categVeic),
    INT(LE, "nEixos", Servico.ExplRod.nEixos),
    ET(LE, "rodagem", "1", Servico.ExplRod.rodagem, rodagem),
    TXT(LE, "placa", Servico.ExplRod.placa),
    TXT(LE, "sentido", Servico.ExplRod.sentido),
    TXT(LE, "codAcessoPed", Servico.ExplRod.codAcessoPed),
    TXT(LE, "codContrato", Servico.ExplRod.codContrato),
};

const Chave<O> kInfoCompl[] = {
    TXT(LE, "idDocTec", Servico.infoCompl.idDocTec),
    TXT(LE, "docRef", Servico.infoCompl.docRef),
    TXT(LE, "xInfComp", Servico.infoCompl.xInfComp),
};

// Rates are not treated alike: those of PIS and COFINS go both ways, while those of INSS, IR and
// CSLL are read but not written. Values are taken as given; nothing here recomputes a total or
// checks one against another.
const Chave<O> kValores[] = {
    DEC(LE, "ValorServicos", Servico.Valores.ValorServicos),
    DEC(LE, "ValorDeducoes", Servico.Valores.ValorDeducoes),
    DEC(LE, "AliquotaDeducoes", Servico.Valores.AliquotaDeducoes),
    DEC(LE, "ValorPis", Servico.Valores.ValorPis),
    DEC(LE, "AliquotaPis", Servico.Valores.AliquotaPis),
    DEC(LE, "ValorCofins", Servico.Valores.ValorCofins),
    DEC(LE, "AliquotaCofins", Servico.Valores.AliquotaCofins),
    DEC(LE, "ValorInss", Servico.Valores.ValorInss),
    DEC(SL, "AliquotaInss", Servico.Valores.AliquotaInss),
    DEC(LE, "ValorIr", Servico.Valores.ValorIr),
    DEC(SL, "AliquotaIr", Servico.Valores.AliquotaIr),
    DEC(LE, "ValorCsll", Servico.Valores.ValorCsll),
    DEC(SL, "AliquotaCsll", Servico.Valores.AliquotaCsll),
    EP(LE, "ISSRetido", "0", Servico.Valores.IssRetido, SituacaoTributaria),
    DEC(LE, "OutrasRetencoes", Servico.Valores.OutrasRetencoes),
    DEC(LE, "DescontoIncondicionado", Servico.Valores.DescontoIncondicionado),
    DEC(LE, "DescontoCondicionado", Servico.Valores.DescontoCondicionado),
    DEC(LE, "BaseCalculo", Servico.Valores.BaseCalculo),
    DEC(LE, "Aliquota", Servico.Valores.Aliquota),
    DEC(LE, "AliquotaSN", Servico.Valores.AliquotaSN),
    DEC(LE, "ValorIss", Servico.Valores.ValorIss),
    DEC(LE, "ValorIssRetido", Servico.Valores.ValorIssRetido),
    DEC(LE, "ValorLiquidoNfse", Servico.Valores.ValorLiquidoNfse),
    DEC(LE, "ValorRecebido", Servico.Valores.ValorRecebido),
};

// Where the default is nullptr, as for tpSusp, tpImunidade and tpRetISSQN, an absent key passes
// empty text to the conversion, and the field takes what the conversion gives for it. The rows
// with "1" start from a real code instead.
const Chave<O> kTribMun[] = {
    ET(LE, "tribISSQN", "1", Servico.Valores.tribMun.tribISSQN, tribISSQN),
    INT(LE, "cPaisResult", Servico.Valores.tribMun.cPaisResult),
    ET(LE, "tpBM", "1", Servico.Valores.tribMun.tpBM, tpBM),
    TXT(LE, "nBM", Servico.Valores.tribMun.nBM),
    DEC(LE, "vRedBCBM", Servico.Valores.tribMun.vRedBCBM),
    DEC(LE, "pRedBCBM", Servico.Valores.tribMun.pRedBCBM),
    ET(LE, "tpSusp", nullptr, Servico.Valores.tribMun.tpSusp, tpSusp),
    TXT(LE, "nProcesso", Servico.Valores.tribMun.nProcesso),
    ET(LE, "tpImunidade", nullptr, Servico.Valores.tribMun.tpImunidade, tpImunidade),
    DEC(LE, "pAliq", Servico.Valores.tribMun.pAliq),
    ET(LE, "tpRetISSQN", nullptr, Servico.Valores.tribMun.tpRetISSQN, tpRetISSQN),
};

const Chave<O> kTribFederal[] = {
    ET(LE, "CST", nullptr, Servico.Valores.tribFed.CST, CST),
    DEC(LE, "vBCPisCofins", Servico.Valores.tribFed.vBCPisCofins),
    DEC(LE, "pAliqPis", Servico.Valores.tribFed.pAliqPis),
    DEC(LE, "pAliqCofins", Servico.Valores.tribFed.pAliqCofins),
    DEC(LE, "vPis", Servico.Valores.tribFed.vPis),
    DEC(LE, "vCofins", Servico.Valores.tribFed.vCofins),
    ET(LE, "tpRetPisCofins", nullptr, Servico.Valores.tribFed.tpRetPisCofins, tpRetPisCofins),
    DEC(LE, "vRetCP", Servico.Valores.tribFed.vRetCP),
    DEC(LE, "vRetIRRF", Servico.Valores.tribFed.vRetIRRF),
    DEC(LE, "vRetCSLL", Servico.Valores.tribFed.vRetCSLL),
};

// The writer puts this section in the text for each note, even with all amounts at zero, so
// indTotTrib is always stated.
const Chave<O> kTotTrib[] = {
    ET(LE, "indTotTrib", "0", Servico.Valores.totTrib.indTotTrib, indTotTrib),
    DEC(LE, "pTotTribSN", Servico.Valores.totTrib.pTotTribSN),
    DEC(LE, "vTotTribFed", Servico.Valores.totTrib.vTotTribFed),
    DEC(LE, "vTotTribEst", Servico.Valores.totTrib.vTotTribEst),
    DEC(LE, "vTotTribMun", Servico.Valores.totTrib.vTotTribMun),
    DEC(LE, "pTotTribFed", Servico.Valores.totTrib.pTotTribFed),
    DEC(LE, "pTotTribEst", Servico.Valores.totTrib.pTotTribEst),
    DEC(LE, "pTotTribMun", Servico.Valores.totTrib.pTotTribMun),
};

// QtdParcela is taken as written and not counted from the Parcelas sections. It matters on output:
// at zero, neither this section nor any instalment is written, even if the list has entries.
const Chave<O> kCondicaoPagamento[] = {
    INT(LE, "QtdParcela", CondicaoPagamento.QtdParcela),
    EP(LE, "Condicao", "A_VISTA", CondicaoPagamento.Condicao, CondicaoPag),
};

#undef O
}  // namespace

namespace {

using OI = TItemServicoCollectionItem;
// O is redefined for the row macros below and undefined after the table; the rows written out by
// hand use the alias OI for the same type.
#define O TItemServicoCollectionItem
// Descricao does double duty: LerArqIni probes it to learn whether the numbered section exists, so
// an item section without it ends the list. The long run of SL rows holds amounts that are
// accepted on input but not written back.
const Chave<OI> kItem[] = {
    TXT(LE, "Descricao", Descricao),
    TXT(LE, "CodServico", CodServ),
    TXT(LE, "codLCServico", CodLCServ),
    TXT(LE, "CodigoCnae", CodigoCnae),
    TXT(LE, "ItemListaServico", ItemListaServico),
    DEC(LE, "Quantidade", Quantidade),
    DEC(LE, "ValorUnitario", ValorUnitario),
    DEC(LE, "ValorDeducoes", ValorDeducoes),
    {"ValorISS", nullptr, LE, [](OI& o, const std::string& v, P&) { LerDec(o.ValorISS, v); },
     [](const OI& o, P&) { return Dec(o.ValorISS); }, "ValorIss"},
    DEC(LE, "Aliquota", Aliquota),
    DEC(LE, "BaseCalculo", BaseCalculo),
    DEC(LE, "DescontoIncondicionado", DescontoIncondicionado),
    DEC(LE, "ValorTotal", ValorTotal),
    EP(LE, "Tributavel", "1", Tributavel, SimNao),
    {"TipoUnidade", "2", SL,
     [](OI& o, const std::string& v, P&) {
       bool ok = false;
       o.TipoUnidade = conv::StrToUnidade(ok, v);
     },
     nullptr},
    TXT(SL, "Unidade", Unidade),
    DEC(SL, "QtdeDiaria", QtdeDiaria),
    DEC(SL, "ValorTaxaTurismo", ValorTaxaTurismo),
    TXT(SL, "xJustDeducao", xJustDeducao),
    DEC(SL, "AliqReducao", AliqReducao),
    DEC(SL, "ValorReducao", ValorReducao),
    DEC(SL, "DescontoCondicionado", DescontoCondicionado),
    DEC(SL, "AliqISSST", AliqISSST),
    DEC(SL, "ValorISSST", ValorISSST),
    DEC(SL, "ValorBCCSLL", ValorBCCSLL),
    DEC(SL, "AliqRetCSLL", AliqRetCSLL),
    DEC(SL, "ValorCSLL", ValorCSLL),
    DEC(SL, "ValorBCPIS", ValorBCPIS),
    DEC(SL, "AliqRetPIS", AliqRetPIS),
    DEC(SL, "ValorPIS", ValorPIS),
    DEC(SL, "ValorBCCOFINS", ValorBCCOFINS),
    DEC(SL, "AliqRetCOFINS", AliqRetCOFINS),
    DEC(SL, "ValorCOFINS", ValorCOFINS),
    DEC(SL, "ValorBCINSS", ValorBCINSS),
    DEC(SL, "AliqRetINSS", AliqRetINSS),
    DEC(SL, "ValorINSS", ValorINSS),
    DEC(SL, "ValorBCRetIRRF", ValorBCRetIRRF),
    DEC(SL, "AliqRetIRRF", AliqRetIRRF),
    DEC(SL, "ValorIRRF", ValorIRRF),
    EP(SL, "TribMunPrestador", "1", TribMunPrestador, SimNao),
    TXT(SL, "CodMunPrestacao", CodMunPrestacao),
    INT(SL, "SituacaoTributaria", SituacaoTributaria),
    DEC(SL, "ValorISSRetido", ValorISSRetido),
    DEC(SL, "ValorTributavel", ValorTributavel),
};
#undef O

#define O TDocDeducaoCollectionItem
// The nested records NFSeMun and NFNFS are flattened into the one section, so their fields sit
// beside those of the document. The supplier is not here: it has a section of its own, tied by the
// same number.
const Chave<TDocDeducaoCollectionItem> kDocDeducao[] = {
    TXT(LE, "chNFSe", chNFSe),
    TXT(LE, "chNFe", chNFe),
    TXT(SL, "nDocFisc", nDocFisc),
    TXT(LE, "nDoc", nDoc),
    ET(LE, "tpDedRed", "1", tpDedRed, tpDedRed),
    TXT(LE, "xDescOutDed", xDescOutDed),
    DATA_B(LE, "dtEmiDoc", dtEmiDoc),
    DEC(LE, "vDedutivelRedutivel", vDedutivelRedutivel),
    DEC(LE, "vDeducaoReducao", vDeducaoReducao),
    TXT(LE, "cMunNFSeMun", NFSeMun.cMunNFSeMun),
    TXT(LE, "nNFSeMun", NFSeMun.nNFSeMun),
    TXT(LE, "cVerifNFSeMun", NFSeMun.cVerifNFSeMun),
    TXT(LE, "nNFS", NFNFS.nNFS),
    TXT(LE, "modNFS", NFNFS.modNFS),
    TXT(LE, "serieNFS", NFNFS.serieNFS),
};
#undef O

#define O TInfoPessoa
// Works on the person record alone, so the caller passes doc.fornec and not the document. The
// address keys are spelled out, as ENDERECO would add CodigoMunicipio.
const Chave<TInfoPessoa> kFornecedor[] = {
    TXT(LE, "CNPJCPF", Identificacao.CpfCnpj),
    TXT(LE, "InscricaoMunicipal", Identificacao.InscricaoMunicipal),
    TXT(LE, "NIF", Identificacao.Nif),
    ET(LE, "cNaoNIF", "0", Identificacao.cNaoNIF, NaoNIF),
    TXT(LE, "CAEPF", Identificacao.CAEPF),
    TXT(LE, "Logradouro", Endereco.Endereco),
    TXT(LE, "Numero", Endereco.Numero),
    TXT(LE, "Complemento", Endereco.Complemento),
    TXT(LE, "Bairro", Endereco.Bairro),
    TXT(LE, "CEP", Endereco.CEP),
    TXT(LE, "xMunicipio", Endereco.xMunicipio),
    TXT(LE, "UF", Endereco.UF),
    TXT(LE, "Telefone", Contato.Telefone),
    TXT(LE, "Email", Contato.Email),
};
#undef O

#define O TParcelasCollectionItem
// Parcela is also the key LerArqIni probes to find the end of the list, so each instalment section
// must carry it.
const Chave<TParcelasCollectionItem> kParcela[] = {
    TXT(LE, "Parcela", Parcela),
    DATA_B(LE, "DataVencimento", DataVencimento),
    DEC(LE, "Valor", Valor),
};
#undef O

#undef LE
#undef SL
#undef SE
#undef TXT
#undef INT
#undef DEC
#undef DATA_A
#undef DATA_B
#undef EP
#undef ET
#undef ENDERECO

// The widths of the numbered sections, and so the most each list may hold.
constexpr int kLarguraItens = 3;
// Two digits name sections up to Parcelas99, three up to Itens999. Reader and writer share these
// constants and must keep doing so, or the names would stop matching.
constexpr int kLarguraParcelas = 2;

// A section that is present replaces all the fields its table reads: a key it lacks still runs Ler
// with the default, except for kAusente rows. Callers that pass an array must name T, as it cannot
// be deduced through the conversion to span.
template <class T>
void LerSecao(const TMemIniFile& f, const std::string& secao, std::span<const Chave<T>> chaves, T& o, P& p) {
  for (const auto& c : chaves) {
    if (!c.M.Le) continue;
    // kAusente is recognised by its address, not by its text, so a row has to use the constant
    // itself; a separate literal with the same content need not compare equal.
    if (c.Padrao == kAusente && !f.ValueExists(secao, c.Nome)) continue;
    // A null default must be turned into empty text before it becomes a std::string, and the
    // kAusente mark is kept from being passed on as a value.
    c.Ler(o, f.ReadString(secao, c.Nome, c.Padrao && c.Padrao != kAusente ? c.Padrao : ""), p);
  }
}

// The writer's text: sections in the order first written, keys in table order, CR LF, no blank lines.
class Texto {
 public:
  template <class T>
  void Secao(const std::string& nome, std::span<const Chave<T>> chaves, const T& o, P& p) {
    // The header is written even if no row of the table is, so whether a section should appear
    // must be decided by the caller.
    Abrir(nome);
    Acrescentar(chaves, o, p);
  }
  void Abrir(const std::string& nome) { r_ += "[" + nome + "]\r\n"; }
  template <class T>
  void Acrescentar(std::span<const Chave<T>> chaves, const T& o, P& p) {
    // The mode has to be tested first: SL rows may carry a null Gravar, and calling it would
    // crash.
    for (const auto& c : chaves)
      if (c.M.Escreve) Linha(c.NomeEscrito ? c.NomeEscrito : c.Nome, c.Gravar(o, p));
  }
  void Linha(const std::string& k, const std::string& v) {
    // A value is one line: a break in it would start a key of its own.
    std::string s = v;
    // Each break character becomes one space, so the length is unchanged: a CR LF inside a
    // description turns into two spaces, and the original line breaks do not come back on reading.
    for (char& ch : s)
      if (ch == '\r' || ch == '\n') ch = ' ';
    r_ += k + "=" + s + "\r\n";
  }
  const std::string& Resultado() const { return r_; }

 private:
  std::string r_;
};

// The number of a section zero-filled to its width and never cut, so the one past the limit is found.
std::string Num(int n, int largura) {
  // For a width of 3, 7 gives "007" and 1000 gives "1000". The reader relies on the second case:
  // cutting it to three digits would look up a section already read.
  std::string r = std::to_string(n);
  return r.size() < static_cast<std::size_t>(largura) ? std::string(largura - r.size(), '0') + r : r;
}

// Both directions use this text, with secao naming the first section past the limit, such as
// Itens1000 for a maximum of 999.
std::string Limite(const std::string& secao, int maximo, const char* oque) {
  return "Seção " + secao + " recusada: a nota admite no máximo " + std::to_string(maximo) + " " + oque + ".";
}

}  // namespace

// Fills the note section by section. A missing section leaves its part of the note as it was, and
// a present one is applied as a whole. Nothing empties the lists first, so items from the text are
// added through New to what the copy already holds. Refusals leave by exception, before the copy
// is moved back.
bool TNotaFiscal::LerArqIni(const std::string& AIniString) {
  // The layout-dependent rows convert through the provider, so one must be selected before the
  // first section is read, and the reference taken next needs a non-null pointer.
  if (!FOwner.Provider()) throw ENFSeException("Nenhum provedor selecionado");
  P& p = *FOwner.Provider();
  TMemIniFile f;
  f.SetText(ini::TextoOuArquivo(AIniString));
  // Read into a copy: a text refused half-way leaves the note as it was.
  TNFSe n = *FNFSe;
  // The existence test matters: without it, LerSecao would overwrite the fields of an absent
  // section with blanks and defaults.
  const auto secao = [&](const char* nome, std::span<const Chave<TNFSe>> chaves) {
    if (f.SectionExists(nome)) LerSecao(f, nome, chaves, n, p);
  };
  if (f.SectionExists("IdentificacaoNFSe")) {
    LerSecao<TNFSe>(f, "IdentificacaoNFSe", kIdentificacaoNFSe, n, p);
    // The code is derived from the number just read, so it must follow LerSecao. A Numero that is
    // blank or not a 64-bit integer goes in as 0.
    n.cNFSe = static_cast<int>(DFeUtil::GerarCodigoDFe(nfse::common::LeInteiro64(n.Numero).value_or(0)));
  }
  if (f.SectionExists("IdentificacaoRps")) {
    LerSecao<TNFSe>(f, "IdentificacaoRps", kIdentificacaoRps, n, p);
    // This date has no key of its own. It copies DataEmissao after the read, including the earlier
    // value when the text gives no date.
    n.DataEmissaoRps = n.DataEmissao;
  }
  secao("RpsSubstituido", kRpsSubstituido);
  if (f.SectionExists("Prestador")) {
    LerSecao<TNFSe>(f, "Prestador", kPrestador, n, p);
    // Reads the key again with its own default: without UF the text field is left blank by the
    // table, while the code is that of SP. The max turns a negative answer for an unknown state
    // into 0.
    n.Prestador.cUF = std::max(0, dfeConversao::UFtoCUF(f.ReadString("Prestador", "UF", "SP")));
  }
  secao("Tomador", kTomador);
  if (f.SectionExists("Intermediario")) {
    // All three tables are applied without looking at the content, so an Intermediario section
    // without address keys blanks the address.
    LerSecao<TNFSe>(f, "Intermediario", kIntermediario, n, p);
    LerSecao<TNFSe>(f, "Intermediario", kIntermediarioEndereco, n, p);
    LerSecao<TNFSe>(f, "Intermediario", kIntermediarioContato, n, p);
  }
  if (f.SectionExists("ConstrucaoCivil")) {
    LerSecao<TNFSe>(f, "ConstrucaoCivil", kConstrucaoCivil, n, p);
    LerSecao<TNFSe>(f, "ConstrucaoCivil", kConstrucaoCivilEndereco, n, p);
  }
  secao("Servico", kServico);
  const int maxItens = ini::Maximo(kLarguraItens);
  for (int i = 1;; ++i) {
    const std::string s = "Itens" + Num(i, kLarguraItens);
    const std::string d = f.ReadString(s, "Descricao", "FIM");
    // The default doubles as the end mark: a missing section or a missing Descricao both read as
    // FIM. Numbering must have no gaps, so Itens001 and Itens003 without Itens002 give one item.
    if (d == "FIM") break;
    // Tested after the end mark, so a full list passes: with a maximum of 999, the probe of
    // Itens1000 finds nothing and the loop ends, and only a section really present there is
    // refused.
    if (i > maxItens) throw ENFSeException(Limite(s, maxItens, "itens"));
    auto& item = n.Servico.ItemServico.New();
    LerSecao<TItemServicoCollectionItem>(f, s, kItem, item, p);
  }
  secao("ComercioExterior", kComercioExterior);
  secao("LocacaoSubLocacao", kLocacao);
  secao("Evento", kEvento);
  secao("Rodoviaria", kRodoviaria);
  secao("InformacoesComplementares", kInfoCompl);
  secao("Valores", kValores);
  for (int i = 1;; ++i) {
    const std::string s = "DocumentosDeducoes" + Num(i, kLarguraItens);
    // Here the section's existence ends the list, not a key, since a deduction document may be
    // identified by any of several keys.
    if (!f.SectionExists(s)) break;
    if (i > maxItens) throw ENFSeException(Limite(s, maxItens, "documentos de dedução"));
    auto& doc = n.Servico.Valores.DocDeducao.New();
    LerSecao<TDocDeducaoCollectionItem>(f, s, kDocDeducao, doc, p);
    const std::string sf = "DocumentosDeducoesFornecedor" + Num(i, kLarguraItens);
    // The supplier is looked up under its document's number, so a supplier section without a
    // matching document is not read. Without the section, the document keeps the supplier it was
    // created with.
    if (f.SectionExists(sf)) LerSecao<TInfoPessoa>(f, sf, kFornecedor, doc.fornec, p);
  }
  secao("tribMun", kTribMun);
  secao("tribFederal", kTribFederal);
  secao("totTrib", kTotTrib);
  secao("CondicaoPagamento", kCondicaoPagamento);
  const int maxParcelas = ini::Maximo(kLarguraParcelas);
  for (int i = 1;; ++i) {
    const std::string s = "Parcelas" + Num(i, kLarguraParcelas);
    // Same probe as for the items, on Parcela. The loop does not look at QtdParcela, so
    // instalments are read even when that count is zero or differs.
    if (f.ReadString(s, "Parcela", "FIM") == "FIM") break;
    if (i > maxParcelas) throw ENFSeException(Limite(s, maxParcelas, "parcelas"));
    auto& parc = n.CondicaoPagamento.Parcelas.New();
    LerSecao<TParcelasCollectionItem>(f, s, kParcela, parc, p);
  }
  *FNFSe = std::move(n);
  // Reached only once the copy has replaced the note; failures throw, so false is not a result
  // callers will see.
  return true;
}

// Checks the list sizes before building any text, then writes the sections in a fixed order. Some
// are written for each note; the optional ones depend on a few telling fields, and other fields of
// the group do not bring the section in by themselves.
std::string TNotaFiscal::GerarNFSeIni() {
  if (!FOwner.Provider()) throw ENFSeException("Nenhum provedor selecionado");
  P& p = *FOwner.Provider();
  const TNFSe& n = *FNFSe;
  const int maxItens = ini::Maximo(kLarguraItens);
  const int maxParcelas = ini::Maximo(kLarguraParcelas);
  // The numbered sections have a fixed width: a list beyond it would repeat earlier names.
  if (n.Servico.ItemServico.Count() > maxItens)
    throw ENFSeException(Limite("Itens" + std::to_string(maxItens + 1), maxItens, "itens"));
  if (n.Servico.Valores.DocDeducao.Count() > maxItens)
    throw ENFSeException(
        Limite("DocumentosDeducoes" + std::to_string(maxItens + 1), maxItens, "documentos de dedução"));
  // The instalments are counted only when QtdParcela is above zero, the same condition under which
  // they are written below; otherwise an overlong list does no harm to the names.
  if (n.CondicaoPagamento.QtdParcela > 0 && n.CondicaoPagamento.Parcelas.Count() > maxParcelas)
    throw ENFSeException(Limite("Parcelas" + std::to_string(maxParcelas + 1), maxParcelas, "parcelas"));

  Texto t;
  t.Secao<TNFSe>("IdentificacaoNFSe", kIdentificacaoNFSe, n, p);
  // Linha adds to the section opened last, so this must stay between IdentificacaoNFSe and the
  // next header.
  if (!n.CodigoVerificacao.empty()) t.Linha("CodigoVerificacao", n.CodigoVerificacao);
  t.Secao<TNFSe>("IdentificacaoRps", kIdentificacaoRps, n, p);
  if (!n.RpsSubstituido.Numero.empty()) t.Secao<TNFSe>("RpsSubstituido", kRpsSubstituido, n, p);
  t.Secao<TNFSe>("Prestador", kPrestador, n, p);
  t.Secao<TNFSe>("Tomador", kTomador, n, p);
  // The CPF/CNPJ decides for the whole section, contact and address included.
  if (!n.Intermediario.Identificacao.CpfCnpj.empty()) {
    t.Secao<TNFSe>("Intermediario", kIntermediario, n, p);
    // A street or a CEP is enough to bring in all the address keys, the blank ones too.
    if (!n.Intermediario.Endereco.Endereco.empty() || !n.Intermediario.Endereco.CEP.empty())
      t.Acrescentar<TNFSe>(kIntermediarioEndereco, n, p);
    // Acrescentar writes no header, so the contact keys continue the Intermediario section whether
    // or not the address came before them.
    t.Acrescentar<TNFSe>(kIntermediarioContato, n, p);
  }
  if (!n.ConstrucaoCivil.CodigoObra.empty()) {
    t.Secao<TNFSe>("ConstrucaoCivil", kConstrucaoCivil, n, p);
    if (!n.ConstrucaoCivil.Endereco.Endereco.empty() || !n.ConstrucaoCivil.Endereco.CEP.empty())
      t.Acrescentar<TNFSe>(kConstrucaoCivilEndereco, n, p);
  }
  t.Secao<TNFSe>("Servico", kServico, n, p);
  // The list counts from 0 and the section names from 1, which is where the reader starts: the
  // first item becomes Itens001.
  for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
    t.Secao<TItemServicoCollectionItem>("Itens" + Num(i + 1, kLarguraItens), kItem, n.Servico.ItemServico[i], p);
  const auto& s = n.Servico;
  // Either a currency or an amount is enough; the section's codes do not count, as they hold some
  // value in any note.
  if (s.comExt.tpMoeda != 0 || s.comExt.vServMoeda > 0) t.Secao<TNFSe>("ComercioExterior", kComercioExterior, n, p);
  if (!s.Locacao.extensao.empty() || s.Locacao.nPostes > 0) t.Secao<TNFSe>("LocacaoSubLocacao", kLocacao, n, p);
  if (!s.Evento.xNome.empty() || s.Evento.dtIni > 0 || s.Evento.dtFim > 0) t.Secao<TNFSe>("Evento", kEvento, n, p);
  if (!s.ExplRod.placa.empty()) t.Secao<TNFSe>("Rodoviaria", kRodoviaria, n, p);
  if (!s.infoCompl.idDocTec.empty() || !s.infoCompl.docRef.empty() || !s.infoCompl.xInfComp.empty())
    t.Secao<TNFSe>("InformacoesComplementares", kInfoCompl, n, p);
  t.Secao<TNFSe>("Valores", kValores, n, p);
  for (int i = 0; i < s.Valores.DocDeducao.Count(); ++i) {
    const auto& doc = s.Valores.DocDeducao[i];
    t.Secao<TDocDeducaoCollectionItem>("DocumentosDeducoes" + Num(i + 1, kLarguraItens), kDocDeducao, doc, p);
    // The supplier repeats the document's number, which is how the reader pairs them. Documents
    // without a supplier leave a gap in the supplier numbers, which is harmless because the reader
    // looks each one up by its document.
    if (!doc.fornec.Identificacao.CpfCnpj.empty())
      t.Secao<TInfoPessoa>("DocumentosDeducoesFornecedor" + Num(i + 1, kLarguraItens), kFornecedor, doc.fornec,
                           p);
  }
  const auto& tm = s.Valores.tribMun;
  // Only amounts, rates and the country count here. A section left out keeps its codes out of the
  // text too, and a later read then leaves that part of the target note untouched.
  if (tm.pAliq > 0 || tm.pRedBCBM > 0 || tm.vRedBCBM > 0 || tm.cPaisResult > 0) t.Secao<TNFSe>("tribMun", kTribMun, n, p);
  const auto& tf = s.Valores.tribFed;
  if (tf.pAliqPis > 0 || tf.pAliqCofins > 0 || tf.vRetIRRF > 0 || tf.vRetCP > 0)
    t.Secao<TNFSe>("tribFederal", kTribFederal, n, p);
  t.Secao<TNFSe>("totTrib", kTotTrib, n, p);
  // The instalments hang on the count in the payment condition, so CondicaoPagamento and its
  // Parcelas sections appear together or not at all.
  if (n.CondicaoPagamento.QtdParcela > 0) {
    t.Secao<TNFSe>("CondicaoPagamento", kCondicaoPagamento, n, p);
    for (int i = 0; i < n.CondicaoPagamento.Parcelas.Count(); ++i)
      t.Secao<TParcelasCollectionItem>("Parcelas" + Num(i + 1, kLarguraParcelas), kParcela,
                                       n.CondicaoPagamento.Parcelas[i], p);
  }
  return t.Resultado();
}

// The note joins the list only after it has been read in full: if LerArqIni throws, the list is
// unchanged and the unique_ptr frees the new note. Each call adds one note and keeps those already
// loaded.
bool TNotasFiscais::LoadFromIni(const std::string& AIniString) {
  auto nota = std::make_unique<TNotaFiscal>(FOwner);
  nota->LerArqIni(AIniString);
  FItens.push_back(std::move(nota));
  return !FItens.empty();
}

// The text form holds a single note, so only the first of the list is written; an empty list gives
// empty text instead of an error.
std::string TNotasFiscais::GerarIni() { return FItens.empty() ? std::string() : FItens.front()->GerarNFSeIni(); }

}  // namespace nfse::provider
