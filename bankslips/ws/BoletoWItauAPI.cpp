/*
 * Builds the requests that register, change, write off and query bank slips at Itaú, and turns the
 * JSON answers into return records. DefinirURL and GerarDados each switch on the configured
 * operation and read the same current title, so an operation needs a case in both. The
 * registration body is built whole, while a change is chosen by the title's occurrence, which
 * fixes both the last part of the address and the body. The answer side reads one record for a
 * single request, or one record per entry for a list, and reports bank errors as rejections on the
 * record. There, a true result means that the answer could be read, not that the bank accepted the
 * request.
 */
#include "bankslips/ws/BoletoWItauAPI.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <tuple>
#include <cstdio>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;
using TD = TTipoDesconto;

namespace {

// A date whose serial is zero or below counts as not informed; the optional fields below depend on
// this test.
bool Tem(Date d) { return d.Serial() > 0; }

using itaujson::Centavos;
using itaujson::Taxa;
using itaujson::Zeros;
// The call inside resolves to the double version brought in by the using-declaration, so this
// overload does not call itself.
std::string Centavos(Currency v) { return Centavos(v.ToDouble()); }
std::string Decimal(double v, int casas) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", casas, v);
  return b;
}
// Signed count of days: positive when the second date is the later one, negative when it comes
// before the first.
int Dias(Date de, Date ate) { return ate.Serial() - de.Serial(); }

// The lookup ignores case because the input is raised to capitals first: "dm" gives "01". A kind
// that is not in the table becomes "99" instead of failing, and two abbreviations may share a
// code, as FS and PS do.
std::string Especie(const std::string& e) {
  static const std::pair<const char*, const char*> kCodigos[] = {
      {"DM", "01"},  {"NP", "02"},  {"NS", "03"},  {"ME", "04"},  {"RC", "05"},  {"CT", "06"},  {"DS", "08"},
      {"LC", "09"},  {"DD", "15"},  {"EC", "16"},  {"FS", "17"},  {"PS", "17"},  {"BDP", "18"}, {"BP", "18"},
      {"CBI", "88"}, {"CC", "89"},  {"CCB", "90"}, {"CD", "91"},  {"CH", "92"},  {"CM", "93"},  {"CPS", "94"},
      {"DMI", "95"}, {"DSI", "96"}, {"RA", "97"},  {"TA", "98"}};
  const std::string m = qv::text::Maiusculas(e);
  for (const auto& [sigla, codigo] : kCodigos)
    if (m == sigla) return codigo;
  return "99";
}

// Codes for registration only. Alteracao picks its codes in a switch of its own, so a change made
// here does not reach the change requests.
const char* CodigoDesconto(TD t) {
  switch (t) {
    case TD::tdNaoConcederDesconto: return "00";
    case TD::tdValorFixoAteDataInformada: return "01";
    case TD::tdPercentualAteDataInformada: return "02";
    case TD::tdValorAntecipacaoDiaCorrido: return "03";
    case TD::tdValorAntecipacaoDiaUtil: return "91";
    case TD::tdPercentualSobreValorNominalDiaCorrido:
    case TD::tdPercentualSobreValorNominalDiaUtil: return "90";
    case TD::tdCancelamentoDesconto: return "07";
  }
  // Reached only by a value outside the listed enumerators, which is then sent as no discount.
  return "00";
}

// Without a date only the code is sent. The same Currency argument holds money or a rate,
// depending on the type: 10 as a fixed value becomes "00000000000001000", while 2.5 as a
// percentage becomes "000000250000".
Json DescontoInclusao(TD tipo, Date data, Currency valor) {
  Json d;
  d["codigo_tipo_desconto"] = CodigoDesconto(tipo);
  if (Tem(data)) {
    d["data_desconto"] = wj::TextoIso(data);
    const bool porValor = tipo == TD::tdValorFixoAteDataInformada || tipo == TD::tdValorAntecipacaoDiaCorrido ||
                          tipo == TD::tdValorAntecipacaoDiaUtil;
    if (porValor)
      d["valor_desconto"] = Centavos(valor);
    else
      d["percentual_desconto"] = Taxa(valor.ToDouble());
  }
  return d;
}

}  // namespace

namespace itaujson {

// Zeros("123", 5) gives "00123" and Zeros("123456", 4) gives "1234". As the cut keeps the front, a
// caller that wants the last digits must take them before calling.
std::string Zeros(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}

// Halves go to the even cent (the default rounding of the processor).
std::string Centavos(double v) { return Zeros(std::to_string(std::llrint(v * 100)), 17); }
// 0.033 becomes 3300 and then "000000003300". Rounding, not truncation, absorbs the small binary
// error left by the multiplication.
std::string Taxa(double v) { return Zeros(std::to_string(std::llrint(v * 100000)), 12); }

}  // namespace itaujson

// The token address is fixed here, once, from the environment held by FOAuth, whereas the service
// addresses are chosen per request from the slip configuration through Sandbox.
TBoletoW_Itau_API::TBoletoW_Itau_API(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept.clear();
  if (FOAuth) {
    FOAuth->SetURL(Endereco(FOAuth->Ambiente == dfeConversao::taHomologacao ? kTokenSandbox : kToken));
    FOAuth->Payload = true;
  }
}

bool TBoletoW_Itau_API::Sandbox() const {
  return FBoleto->Configuracoes().WebService.Ambiente == dfeConversao::taHomologacao;
}

// Agency "1234", account "56789" and digit "0" give "123400567890". A missing part throws, because
// zero filling would otherwise turn it into a valid-looking identifier of some other account.
std::string TBoletoW_Itau_API::IdBeneficiario() const {
  const TCedente& c = FBoleto->Cedente();
  if (c.Agencia().empty()) throw EBoletoWSException(ClassName() + " Obrigatório informar o agenciaBeneficiario. ");
  if (c.Conta().empty()) throw EBoletoWSException(ClassName() + " Obrigatório informar o contaBeneficiario. ");
  // The digit that covers agency and account together wins; the account's own digit is used only
  // when that one is empty.
  const std::string digito = c.DigitoVerificadorAgenciaConta.empty() ? c.ContaDigito : c.DigitoVerificadorAgenciaConta;
  if (digito.empty())
    throw EBoletoWSException(ClassName() + " Obrigatório informar o DigitoVerificadorAgenciaContaBeneficiario. ");
  // The last 7 characters are taken before Zeros, which would keep the first ones: "001234567"
  // must give "1234567", not "0012345". The agency gets the same treatment with 4.
  const std::string conta = c.Conta().size() > 7 ? c.Conta().substr(c.Conta().size() - 7) : c.Conta();
  return Zeros(c.Agencia().size() > 4 ? c.Agencia().substr(c.Agencia().size() - 4) : c.Agencia(), 4) + Zeros(conta, 7) +
         Zeros(digito, 1);
}

void TBoletoW_Itau_API::DefinirContentType() { FPContentType = "application/json"; }

// FPHeaders is replaced as a whole, so a header added before this call is lost. The client id
// serves both as the key and as the correlation value.
void TBoletoW_Itau_API::GerarHeader() {
  DefinirContentType();
  const std::string& id = FBoleto->Cedente().CedenteWS.ClientID;
  FPKeyUser.clear();
  FPHeaders.clear();
  // The Pix registration wants the correlation line alone; every other request names the key too.
  if (FBoleto->Cedente().CedenteWS.IndicadorPix && FTitulo)
    FPHeaders = {"x-itau-correlationID: " + id};
  else
    FPHeaders = {"x-itau-apikey: " + id, "x-itau-correlationID: " + id};
}

// Asks for a token on each call, so a failure to get one comes out of here as an exception before
// the request has its authorization.
void TBoletoW_Itau_API::DefinirAuthorization() { FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao(); }

// Besides building the form it runs DefinirCertificado, so the certificate step belongs to every
// token request and must stay ahead of GerarToken.
void TBoletoW_Itau_API::DefinirParamOAuth() {
  DefinirCertificado();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "grant_type=client_credentials&client_id=" + c.ClientID + "&client_secret=" + c.ClientSecret;
}

// Content type and parameters have to be in FOAuth before GerarToken is called, since that call
// takes no arguments of its own.
std::string TBoletoW_Itau_API::GerarTokenAutenticacao() {
  FOAuth->SetContentType("application/x-www-form-urlencoded");
  DefinirParamOAuth();
  FOAuth->ParamsOAuth = FParamsOAuth;
  // A false result and an EBoletoWSException both end in the single throw below, which carries the
  // communication error kept by FOAuth. Exceptions of other types pass through unchanged.
  try {
    if (FOAuth->GerarToken()) return FOAuth->Token();
  } catch (const EBoletoWSException&) {
  }
  throw EBoletoWSException(ClassName() + "Erro ao gerar token de Autenticação: " + FOAuth->ErroComunicacao());
}

// The environment and the operation choose the base address. The title may be null, in which case
// its parts of the address are left out.
void TBoletoW_Itau_API::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const bool sandbox = Sandbox();
  const std::string cash = Endereco(sandbox ? kCashSandbox : kCash);
  // Computed before the switch, so incomplete agency, account or digit data stops any operation,
  // even a registration, whose address does not contain it.
  const std::string id = IdBeneficiario();
  switch (ws.Operacao) {
    case TOperacao::tpInclui:
      // Registration with Pix lives on another host and path than the plain one; Inclusao tests
      // the same indicator to choose the matching body.
      FPURL = FBoleto->Cedente().CedenteWS.IndicadorPix ? Endereco(sandbox ? kPixSandbox : kPix) + "/boletos_pix"
                                                         : cash + "/boletos";
      break;
    case TOperacao::tpAltera: {
      // Alteracao runs here only for its path segment and the JSON is dropped; GerarDados runs it
      // again for the body. Address and body thus come from one switch and cannot disagree, but
      // its validation errors can already surface while the address is being built.
      std::string segmento;
      (void)Alteracao(segmento);
      // With identifier "123400567890", wallet "109", number "12345678" and a rebate, the path
      // ends in "/boletos/12340056789010912345678/abatimento". The three parts are joined without
      // separators, so their widths matter.
      FPURL = cash + "/boletos/" + id + (FTitulo ? FTitulo->Carteira() + FTitulo->NossoNumero() : std::string()) + "/" +
              segmento;
      break;
    }
    case TOperacao::tpBaixa:
      // The wallet comes from the filter even when a title is present, so the caller must fill
      // Filtro.carteira for a write-off; the title supplies only its number.
      FPURL = cash + "/boletos/" + id + std::to_string(ws.Filtro.carteira) +
              (FTitulo ? FTitulo->NossoNumero() : std::string()) + "/baixa";
      break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe: {
      // A list without a title takes its wallet from the filter, as the write-off does.
      std::string carteira = FTitulo ? FTitulo->Carteira() : std::to_string(ws.Filtro.carteira);
      // Zero is the filter's unset value. Without this test the query would go out with
      // codigo_carteira=0.
      if (!FTitulo && ws.Filtro.carteira == 0)
        throw EBoletoWSException(ClassName() + " Obrigatório informar a carteira do filtro (Filtro.carteira) "
                                                   "para consultar sem título. ");
      std::string q = "id_beneficiario=" + id + "&codigo_carteira=" + carteira;
      // The number narrows the query to one slip; without it the query covers the beneficiary's
      // whole wallet.
      if (FTitulo && !FTitulo->NossoNumero().empty()) q += "&nosso_numero=" + FTitulo->NossoNumero();
      // Production queries have an address of their own, while the sandbox answers them at the
      // cash management address.
      FPURL = Endereco(sandbox ? kCashSandbox : kConsulta) + "/boletos?" + q;
      break;
    }
    default: OperacaoNaoImplementada();
  }
}

// Sets the HTTP method and the body together. The body is emptied first, so a GET, or a request
// without a title, does not carry the JSON of the one before.
void TBoletoW_Itau_API::GerarDados() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  FPDadosMsg.clear();
  switch (op) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpAltera: {
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      std::string segmento;
      if (FTitulo) FPDadosMsg = Alteracao(segmento);
      break;
    }
    case TOperacao::tpBaixa:
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      // The address already says which slip to write off, so the body is just an empty object.
      if (FTitulo) FPDadosMsg = "{}";
      break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
}

// Builds the registration JSON. Money goes as 17 digits of cents and rates as 12 digits with five
// implied decimals: 150.75 is sent as "00000000000015075". Optional blocks are left out altogether
// when the title has no data for them.
std::string TBoletoW_Itau_API::Inclusao() const {
  // The reference is not const although the method is: the interest block below may store a code
  // in the title itself.
  TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  const bool pix = c.CedenteWS.IndicadorPix;
  Json b;
  b["descricao_instrumento_cobranca"] = pix ? "boleto_pix" : "boleto";
  b["tipo_boleto"] = "à vista";
  b["codigo_carteira"] = wj::ParaInteiro(t.Carteira());
  b["valor_total_titulo"] = Centavos(t.ValorDocumento());
  b["codigo_especie"] = Especie(t.EspecieDoc);
  b["valor_abatimento"] = Centavos(t.ValorAbatimento);
  b["data_emissao"] = wj::TextoIso(t.DataDocumento);
  b["indicador_pagamento_parcial"] = t.TipoPagamento == TTipo_Pagamento::tpAceita_Qualquer_Valor ? "True" : "False";
  b["quantidade_maximo_parcial"] = 0;
  b["desconto_expresso"] = "False";
  const TSacado& s = t.Sacado;
  const std::string doc = wj::Digitos(s.CNPJCPF);
  // A CPF has 11 digits and a CNPJ 14, so more than 11 means a company. Punctuation is removed
  // first, as it would make a formatted CPF look longer.
  const bool juridica = doc.size() > 11;
  Json tipo{{"codigo_tipo_pessoa", juridica ? "J" : "F"}};
  // The key name depends on the kind of person, and LerRetorno makes the same choice when it reads
  // the payer back.
  tipo[juridica ? "numero_cadastro_nacional_pessoa_juridica" : "numero_cadastro_pessoa_fisica"] = doc;
  // A braced list becomes a JSON object only while each of its items is a pair that starts with a
  // string; one item of another shape would turn the whole level into an array.
  b["pagador"] = {{"pessoa", {{"nome_pessoa", s.NomeSacado}, {"tipo_pessoa", tipo}}},
                  {"endereco",
                   {{"nome_logradouro", s.Logradouro + " " + s.Numero},
                    {"nome_bairro", s.Bairro},
                    {"nome_cidade", s.Cidade},
                    {"sigla_UF", s.UF},
                    {"numero_CEP", s.CEP}}}};
  // A list holding one slip. Your own number falls back to the bank's number when the title has
  // none, so the field is filled either way.
  b["dados_individuais_boleto"] = Json::array({Json{{"numero_nosso_numero", t.NossoNumero()},
                                                    {"data_vencimento", wj::TextoIso(t.Vencimento())},
                                                    {"valor_titulo", Centavos(t.ValorDocumento())},
                                                    {"texto_uso_beneficiario", "0"},
                                                    {"texto_seu_numero", t.SeuNumero.empty() ? t.NossoNumero() : t.SeuNumero}}});
  Json multa;
  // A fine needs both a positive amount and a start date; if either is missing the code is "03",
  // no fine.
  const bool semMulta = t.PercentualMulta <= 0 || !Tem(t.DataMulta);
  // PercentualMulta holds money when MultaValorFixo is set and a rate otherwise, which decides
  // both the code and the field that carries it.
  const std::string codigoMulta = semMulta ? "03" : t.MultaValorFixo ? "01" : "02";
  multa["codigo_tipo_multa"] = codigoMulta;
  if (Tem(t.DataMulta)) {
    if (codigoMulta == "01") multa["valor_multa"] = Centavos(t.PercentualMulta);
    if (codigoMulta == "02") multa["percentual_multa"] = Taxa(t.PercentualMulta);
    // Days counted from the due date: due on the 10th with the fine from the 11th gives 1.
    multa["quantidade_dias_multa"] = Dias(t.Vencimento(), t.DataMulta);
  }
  b["multa"] = multa;
  if (t.ValorMoraJuros > 0) {
    // A code already in the title wins. Otherwise it is derived from the kind of interest and
    // stored in the title, so later calls for this title find it filled and skip the switch.
    if (t.CodigoMora().empty()) {
      switch (t.CodigoMoraJuros) {
        case TCodigoJuros::cjValorDia: t.SetCodigoMora("93"); break;
        case TCodigoJuros::cjValorMensal: t.SetCodigoMora("90"); break;
        case TCodigoJuros::cjTaxaDiaria: t.SetCodigoMora("91"); break;
        case TCodigoJuros::cjIsento:
        case TCodigoJuros::cjTaxaMensal: t.SetCodigoMora("05"); break;
      }
    }
    const std::string& codigo = t.CodigoMora();
    Json j{{"codigo_tipo_juros", codigo}, {"quantidade_dias_juros", Dias(t.Vencimento(), t.DataMoraJuros)}};
    if (codigo == "93") j["valor_juros"] = Centavos(t.ValorMoraJuros);
    // Code "92" can come only from a code already set in the title, since the switch above does
    // not produce it. Code "05" matches neither line and is sent without a value.
    if (codigo == "90" || codigo == "91" || codigo == "92") j["percentual_juros"] = Taxa(t.ValorMoraJuros);
    b["juros"] = j;
  }
  // The first discount is always sent, with code "00" when there is none; the second joins the
  // list only if its value is positive.
  Json descontos = Json::array({DescontoInclusao(t.TipoDesconto, t.DataDesconto, t.ValorDesconto)});
  if (t.ValorDesconto2 > Currency()) descontos.push_back(DescontoInclusao(t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2));
  b["desconto"] = descontos;
  Json divergente;
  // The code is the enumerator's position plus one, so the first payment type gives "01".
  // Reordering TTipo_Pagamento would silently change what is sent.
  divergente["codigo_tipo_autorizacao"] = "0" + std::to_string(static_cast<int>(t.TipoPagamento) + 1);
  // The kind of receipt is left out for these two payment types. For the rest it is "V" only when
  // both limits are given as amounts, and "P" otherwise.
  if (t.TipoPagamento != TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo &&
      t.TipoPagamento != TTipo_Pagamento::tpSomente_Valor_Minimo)
    divergente["codigo_tipo_recebimento"] =
        t.ValorMinPagamento > Currency() && t.ValorMaxPagamento > Currency() ? "V" : "P";
  // The minimum alone decides the form of both limits: once it is given as an amount, the maximum
  // goes as an amount too and the percentages are ignored.
  const bool porValor = t.ValorMinPagamento > Currency();
  if (porValor)
    divergente["valor_minimo"] = Centavos(t.ValorMinPagamento);
  else if (t.PercentualMinPagamento > Currency())
    divergente["percentual_minimo"] = Taxa(t.PercentualMinPagamento.ToDouble());
  if (porValor)
    divergente["valor_maximo"] = Centavos(t.ValorMaxPagamento);
  else if (t.PercentualMaxPagamento > Currency())
    divergente["percentual_maximo"] = Taxa(t.PercentualMaxPagamento.ToDouble());
  b["recebimento_divergente"] = divergente;
  // The first instruction is the gate: when it is empty, the second and third are not looked at.
  if (!t.Instrucao1.empty()) {
    Json instrucoes = Json::array();
    for (const std::string* i : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3}) {
      if (i->empty()) continue;
      // Each instruction packs a code in its first two characters and days in the next two: "0905"
      // gives "09" and "05", while "09" alone gives empty days. The size test matters because
      // substr(2, 2) throws on a text of one character.
      instrucoes.push_back(Json{{"codigo_instrucao_cobranca", std::string(qv::text::Apara(i->substr(0, 2)))},
                                {"quantidade_dias_apos_vencimento", i->size() > 2 ? i->substr(2, 2) : std::string()}});
    }
    b["instrucao_cobranca"] = instrucoes;
  }
  // Without a positive number of days the block is absent, not sent as "False"; the same goes for
  // the one that follows.
  if (t.DiasDeProtesto() > 0)
    b["protesto"] = {{"protesto", "True"}, {"quantidade_dias_protesto", t.DiasDeProtesto()}};
  if (t.DiasDeNegativacao() > 0)
    b["negativacao"] = {{"negativacao", "True"}, {"quantidade_dias_negativacao", t.DiasDeNegativacao()}};

  const Json beneficiario{{"id_beneficiario", IdBeneficiario()}};
  Json j;
  // With Pix the parts sit at the top level and the Pix key is added; without it they are wrapped
  // in "data". LerRetorno looks for the slip in both places.
  if (pix) {
    j["etapa_processo_boleto"] = Sandbox() ? "simulacao" : "efetivacao";
    j["beneficiario"] = beneficiario;
    j["dado_boleto"] = b;
    j["dados_qrcode"] = {{"chave", std::string(qv::text::Apara(c.PIX.Chave))}};
    return j.dump();
  }
  Json d;
  d["etapa_processo_boleto"] = Sandbox() ? "validacao" : "efetivacao";
  d["codigo_canal_operacao"] = "API";
  d["beneficiario"] = beneficiario;
  d["dado_boleto"] = b;
  j["data"] = d;
  return j.dump();
}

// Turns the title's occurrence into a path segment and its body. Without a title both come back
// empty, and an occurrence with no case gives an empty segment and "{}". Apart from a few fixed
// codes, values here are written with a decimal point, unlike the digit strings of registration.
std::string TBoletoW_Itau_API::Alteracao(std::string& segmento) const {
  segmento.clear();
  if (!FTitulo) return {};
  const TTitulo& t = *FTitulo;
  // Starts as an object because a default Json is null and would be sent as "null" when no branch
  // adds a key.
  Json j = Json::object();
  switch (t.OcorrenciaOriginal.Tipo) {
    case T::toRemessaConcederAbatimento:
      segmento = "abatimento";
      if (t.ValorAbatimento > Currency()) j["valor_abatimento"] = t.ValorAbatimento.ToDouble();
      break;
    case T::toRemessaCancelarAbatimento:
      segmento = "abatimento";
      // Cancelling a rebate uses the same address as granting one, with the amount set to zero.
      j["valor_abatimento"] = "0";
      break;
    case T::toRemessaConcederDesconto:
    case T::toRemessaAlterarDesconto: {
      segmento = "desconto";
      // Tested before the type, so even the "no discount" type needs a value here;
      // toRemessaNaoConcederDesconto is the occurrence that needs none.
      if (t.ValorDesconto <= Currency()) throw EBoletoWSException("Valor do desconto é obrigatório\r\n");
      const char* codigo = nullptr;
      switch (t.TipoDesconto) {
        case TD::tdNaoConcederDesconto: codigo = "00"; break;
        case TD::tdValorFixoAteDataInformada: codigo = "01"; break;
        case TD::tdPercentualAteDataInformada: codigo = "02"; break;
        case TD::tdValorAntecipacaoDiaCorrido: codigo = "91"; break;
        case TD::tdPercentualSobreValorNominalDiaCorrido: codigo = "90"; break;
        // The two business-day kinds and the cancelling one end here: this request refuses them,
        // though registration has codes for them.
        default: throw EBoletoWSException("TipoDesconto não é válido para este banco\r\n");
      }
      Json d{{"codigo_tipo_desconto", codigo}};
      if (t.TipoDesconto != TD::tdNaoConcederDesconto) {
        Json lista = Json::array();
        const std::tuple<TD, Currency, Date> itens[] = {{t.TipoDesconto, t.ValorDesconto, t.DataDesconto},
                                                        {t.TipoDesconto2, t.ValorDesconto2, t.DataDesconto2},
                                                        {t.TipoDesconto3, t.ValorDesconto3, t.DataDesconto3}};
        // Marks the position in the array, not the first dated item: it is cleared before the date
        // test, so if the first discount has no date the second is still treated as a later one.
        bool primeiro = true;
        for (const auto& [tipo, valor, data] : itens) {
          const bool este = primeiro;
          primeiro = false;
          if (!Tem(data)) continue;
          Json x = Json::object();
          // The first discount sends days only for the types tied to a date; the second and third
          // always send them. The discount date normally precedes the due date, hence the absolute
          // value: due on the 20th with a discount until the 15th gives -5, sent as 5.
          if (!este || tipo == TD::tdValorFixoAteDataInformada || tipo == TD::tdPercentualAteDataInformada)
            x["quantidade_dias_desconto"] = std::abs(Dias(t.Vencimento(), data));
          // The code was given once for the whole group, so an item tells money from rate only by
          // the name of its field.
          if (valor > Currency()) {
            if (tipo == TD::tdValorFixoAteDataInformada || tipo == TD::tdValorAntecipacaoDiaCorrido)
              x["valor_desconto"] = Decimal(valor.ToDouble(), 2);
            else if (tipo == TD::tdPercentualAteDataInformada || tipo == TD::tdPercentualSobreValorNominalDiaCorrido)
              x["percentual_desconto"] = Decimal(valor.ToDouble(), 5);
          }
          lista.push_back(x);
        }
        d["descontos"] = lista;
      }
      j["desconto"] = d;
      break;
    }
    case T::toRemessaNaoConcederDesconto:
      segmento = "desconto";
      j["desconto"] = {{"codigo_tipo_desconto", "00"}};
      break;
    case T::toRemessaAlterarVencimento:
      segmento = "data_vencimento";
      j["data_vencimento"] = wj::TextoIso(t.Vencimento());
      break;
    case T::toRemessaProtestar:
      segmento = "protesto";
      // Protesting requires at least one day; suspending or cancelling it, below, sends the code
      // alone.
      if (t.DiasDeProtesto() < 1) throw EBoletoWSException("DiasDeProtesto obrigatório !");
      j["protesto"] = {{"codigo_tipo_protesto", 1}, {"quantidade_dias_protesto", t.DiasDeProtesto()}};
      break;
    case T::toRemessaSustarProtesto:
      segmento = "protesto";
      j["protesto"] = {{"codigo_tipo_protesto", 4}};
      break;
    case T::toRemessaCancelarInstrucaoProtesto:
      segmento = "protesto";
      j["protesto"] = {{"codigo_tipo_protesto", 9}};
      break;
    case T::toRemessaAlterarSeuNumero:
      segmento = "seu_numero";
      if (t.SeuNumero.empty())
        throw EBoletoWSException(
            "Seu número é a identificação do boleto que poderá \r\n ter letras e números e OBRIGATORIAMENTE 10 posições\r\n");
      // Ten characters exactly: "ABC1" becomes "000000ABC1" and a longer text keeps its first ten.
      j["texto_seu_numero"] = Zeros(t.SeuNumero, 10);
      break;
    case T::toRemessaCobrarJurosMora:
      segmento = "juros";
      if (t.ValorMoraJuros > 0) {
        // A local copy: unlike registration, this method leaves the title's code as it was.
        std::string codigo = t.CodigoMora();
        if (codigo.empty()) {
          if (t.CodigoMoraJuros == TCodigoJuros::cjValorDia) codigo = "93";
          else if (t.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal) codigo = "90";
          else throw EBoletoWSException("CodigoMoraJuros permitido somente \r\n cjValorDia ou cjTaxaMensal !\r\n");
        }
        Json x{{"codigo_tipo_juros", codigo}, {"quantidade_dias_juros", Dias(t.Vencimento(), t.DataMoraJuros)}};
        if (codigo == "93") x["valor_juros"] = Decimal(t.ValorMoraJuros, 2);
        if (codigo == "90") x["percentual_juros"] = Decimal(t.ValorMoraJuros, 5);
        j["juros"] = x;
      }
      break;
    case T::toRemessaAlterarMulta: {
      segmento = "multa";
      // Both parts are needed: the date for the count of days, the amount for the field chosen
      // below.
      if (t.PercentualMulta <= 0 || !Tem(t.DataMulta))
        throw EBoletoWSException("A propriedade do título DataMulta ou PercentualMulta não foi informada ! \r\n");
      Json m{{"codigo_tipo_multa", t.MultaValorFixo ? "01" : "02"}};
      if (t.MultaValorFixo)
        m["valor_multa"] = Decimal(t.PercentualMulta, 2);
      else
        m["percentual_multa"] = Decimal(t.PercentualMulta, 5);
      m["quantidade_dias_multa"] = Dias(t.Vencimento(), t.DataMulta);
      j["multa"] = m;
      break;
    }
    case T::toRemessaDispensarMulta:
      segmento = "multa";
      j["multa"] = {{"codigo_tipo_multa", "03"}};
      break;
    case T::toRemessaAlterarPrazoLimiteRecebimento:
      segmento = "data_limite_pagamento";
      // Without a limit date the segment is still set and the body stays "{}".
      if (Tem(t.DataLimitePagto)) j["data_limite_pagamento"] = wj::TextoIso(t.DataLimitePagto);
      break;
    default: break;
  }
  return j.dump();
}

namespace {

// Texts for answers that arrive without a body; LerListaRetorno uses them for these two statuses.
const wj::TRespostaVazia kVazias[] = {
    {404, "", "O servidor não conseguiu encontrar o recurso solicitado.", ""},
    {503, "ERRO INTERNO ITAU",
     "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde.",
     "ERRO INTERNO nos servidores do Banco do Itaú."}};

// Turns the bank's wording into a two-digit state, ignoring case. "Baixada" gives "09", but a
// write-off caused by payment counts as paid and gives "06"; unknown wording gives "99".
std::string Estado(const std::string& texto) {
  const std::string m = qv::text::Maiusculas(texto);
  if (m == "EM ABERTO") return "01";
  if (m == "AGUARDANDO PAGAMENTO") return "02";
  if (m == "PAGO" || m == "BAIXA POR TER SIDO LIQUIDADO") return "06";
  if (m == "PAGAMENTO DEVOLVIDO") return "08";
  if (m == "BAIXADO" || m == "BAIXADA") return "09";
  return "99";
}

Date DataIso(const Json& o, const char* chave) { return wj::DataIso(wj::Texto(o, chave)); }

// A 300-and-up answer with a code or a message is an error: one rejection, and nothing else is read.
bool LerErro(TBoletoRetornoWS& r, const Json& j, int status, int& codRetorno) {
  // Both halves are needed: an error status with neither a code nor a message returns false, and
  // the caller goes on reading the answer as usual.
  if (status <= 299 || (wj::Texto(j, "codigo").empty() && wj::Texto(j, "mensagem").empty())) return false;
  codRetorno = static_cast<int>(wj::Inteiro(j, "codigo"));
  TBoletoRejeicao& x = r.CriarRejeicaoLista();
  x.Codigo = std::to_string(codRetorno);
  x.Mensagem = wj::Texto(j, "mensagem");
  return true;
}

// All items write to the same title, so with several the last one stands. The amount is left to
// the callers, which find it in different places.
void Individuais(TBoletoTituloRet& t, const Json& lista) {
  for (const Json& i : lista) {
    t.EstadoTituloCobranca = wj::Texto(i, "situacao_geral_boleto");
    t.CodigoEstadoTituloCobranca = Estado(t.EstadoTituloCobranca);
    t.NossoNumero = wj::Texto(i, "numero_nosso_numero");
    t.Vencimento = DataIso(i, "data_vencimento");
    t.SeuNumero = wj::Texto(i, "texto_seu_numero");
    t.CodBarras = wj::Texto(i, "codigo_barras");
    t.LinhaDig = wj::Texto(i, "numero_linha_digitavel");
  }
}

// Must run after Individuais, because it may correct the state set there: a slip listed as
// "BAIXADA" ("09") whose reason is payment ends up as "06".
void Baixa(TBoletoTituloRet& t, const Json& entrada) {
  const Json& b = wj::Objeto(entrada, "baixa");
  if (b.empty()) return;
  t.DataBaixa = DataIso(b, "data_inclusao_alteracao_baixa");
  const std::string motivo = wj::Texto(b, "motivo_baixa");
  // Replaces the message list instead of adding to it.
  t.Mensagem = {motivo};
  if (qv::text::Maiusculas(motivo) == "BAIXA POR TER SIDO LIQUIDADO") {
    t.EstadoTituloCobranca = qv::text::Maiusculas(motivo);
    t.CodigoEstadoTituloCobranca = Estado(motivo);
  }
}

}  // namespace

// An empty answer is accepted as it is. Any standard exception while parsing or reading gives
// false, and the fields filled up to that point stay in the record.
bool TRetornoEnvio_Itau_API::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  if (qv::text::Apara(FRetWS).empty()) return true;
  try {
    const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
    r.JSON = j.dump();
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    if (op == TOperacao::tpInclui) {
      // Any of these four texts marks the answer as a refusal. It may come as codigo with a list
      // of fields, or as codigo_erro with a single message.
      if (!wj::Texto(j, "codigo").empty() || !wj::Texto(j, "mensagem").empty() || !wj::Texto(j, "codigo_erro").empty() ||
          !wj::Texto(j, "mensagem_erro").empty()) {
        r.CodRetorno = wj::Texto(j, "codigo");
        // A codigo below 1 means the first form was not used, so codigo_erro is tried; otherwise
        // each entry of "campos" becomes a rejection of its own.
        if (wj::Inteiro(j, "codigo") < 1) {
          if (wj::Inteiro(j, "codigo_erro") > 0) wj::Rejeitar(r, j, "codigo_erro", nullptr, "mensagem_erro");
        } else {
          r.MsgRetorno = wj::Texto(j, "mensagem");
          for (const Json& c : wj::Lista(j, "campos")) {
            wj::Rejeitar(r, c, "codigo", "versao", "mensagem", "ocorrencia", "valor");
          }
        }
        return true;
      }
      const Json& dados = wj::Objeto(j, "data");
      // Mirrors the two request shapes: the slip is under "data" or directly at the top.
      const Json& b = j.contains("data") ? wj::Objeto(dados, "dado_boleto") : wj::Objeto(j, "dado_boleto");
      t.Carteira = wj::Texto(b, "codigo_carteira");
      // The total returns in cents, as it was sent: 15075 becomes 150.75.
      t.ValorDocumento = Currency::FromDouble(wj::Numero(b, "valor_total_titulo") / 100);
      t.EspecieDoc = wj::Texto(b, "codigo_especie");
      t.DataDocumento = DataIso(b, "data_emissao");
      const Json& pagador = wj::Objeto(b, "pagador");
      if (!pagador.empty()) {
        const Json& pessoa = wj::Objeto(pagador, "pessoa");
        t.Sacado.NomeSacado = wj::Texto(pessoa, "nome_pessoa");
        // The payer's name may come under either key; the second is tried only when the first is
        // empty.
        if (t.Sacado.NomeSacado.empty()) t.Sacado.NomeSacado = wj::Texto(pessoa, "nome_razao_social_pagador");
        const Json& tipo = wj::Objeto(pessoa, "tipo_pessoa");
        t.Sacado.CNPJCPF = wj::Texto(tipo, wj::Texto(tipo, "codigo_tipo_pessoa") == "F"
                                               ? "numero_cadastro_pessoa_fisica"
                                               : "numero_cadastro_nacional_pessoa_juridica");
        const Json& e = wj::Objeto(pagador, "endereco");
        t.Sacado.Logradouro = wj::Texto(e, "nome_logradouro");
        t.Sacado.Bairro = wj::Texto(e, "nome_bairro");
        t.Sacado.Cidade = wj::Texto(e, "nome_cidade");
        t.Sacado.UF = wj::Texto(e, "sigla_UF");
        t.Sacado.CEP = wj::Texto(e, "numero_CEP");
      }
      const Json& avalista = wj::Objeto(b, "sacador_avalista");
      if (!avalista.empty()) {
        t.SacadoAvalista.CNPJCPF = wj::Texto(avalista, "numero_cadastro_pessoa_fisica");
        t.SacadoAvalista.NomeAvalista = wj::Texto(avalista, "nome_pessoa");
        if (t.SacadoAvalista.NomeAvalista.empty()) t.SacadoAvalista.NomeAvalista = wj::Texto(avalista, "nome_fantasia");
      }
      // With several items the last one's values stand, while the information and message lists
      // collect a line from each.
      for (const Json& i : wj::Lista(b, "dados_individuais_boleto")) {
        d.IDBoleto.IDBoleto = wj::Texto(i, "id_boleto_individual");
        d.IDBoleto.CodBarras = t.CodBarras = wj::Texto(i, "codigo_barras");
        d.IDBoleto.LinhaDig = t.LinhaDig = wj::Texto(i, "numero_linha_digitavel");
        d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(i, "numero_nosso_numero");
        t.Vencimento = DataIso(i, "data_vencimento");
        t.SeuNumero = wj::Texto(i, "texto_seu_numero");
        t.DataProcessamento = DataIso(i, "data_processamento");
        t.UsoBanco = wj::Texto(i, "uso_banco");
        t.ValorDesconto = Currency::FromDouble(wj::Numero(i, "valor_desconto"));
        t.ValorDespesaCobranca = Currency::FromDouble(wj::Numero(i, "valor_outra_deducao"));
        t.ValorMoraJuros = Currency::FromDouble(wj::Numero(i, "valor_juro_multa"));
        t.ValorOutrosCreditos = Currency::FromDouble(wj::Numero(i, "valor_outro_acrescimo"));
        t.ValorPago = Currency::FromDouble(wj::Numero(i, "valor_total_cobrado"));
        t.Informativo.push_back(wj::Texto(i, "texto_informacao_cliente_beneficiario"));
        t.Mensagem.push_back(wj::Texto(i, "local_pagamento"));
      }
      const Json& qr = wj::Objeto(dados, "dados_qrcode");
      if (!qr.empty()) {
        t.EMV = wj::Texto(qr, "emv");
        t.TxId = wj::Texto(qr, "txid");
        t.UrlPix = t.URL = wj::Texto(qr, "location");
      }
      return true;
    }
    if (op == TOperacao::tpConsultaDetalhe) {
      if (LerErro(r, j, HTTPResultCode, CodRetorno)) return true;
      // The detail is accepted under either name, and an empty list is reported as a rejection
      // with code "00", still with a true result.
      const Json& lista = j.contains("data") ? wj::Lista(j, "data") : wj::Lista(j, "dado_boleto");
      if (lista.empty()) {
        TBoletoRejeicao& x = r.CriarRejeicaoLista();
        x.Codigo = "00";
        x.Mensagem = "Lista de retorno vazia!";
        return true;
      }
      // All entries fill the same record, so this suits an answer about one slip; LerListaRetorno
      // takes a new record per entry.
      for (const Json& e : lista) {
        d.IDBoleto.IDBoleto = wj::Texto(e, "id_boleto");
        const Json& b = wj::Objeto(e, "dado_boleto");
        t.DataRegistro = t.DataDocumento = DataIso(b, "data_emissao");
        const Json& qr = wj::Objeto(b, "qrcode_pix");
        if (!qr.empty()) t.EMV = wj::Texto(qr, "emv");
        Individuais(t, wj::Lista(b, "dados_individuais_boleto"));
        for (const Json& i : wj::Lista(b, "dados_individuais_boleto"))
          t.ValorDocumento = Currency::FromDouble(wj::Numero(i, "valor_titulo"));
        // The payments may sit beside the slip or inside it; the outer place wins when it exists.
        const Json& pagamentos = e.contains("pagamentos_cobranca") ? wj::Lista(e, "pagamentos_cobranca")
                                                                   : wj::Lista(b, "pagamentos_cobranca");
        for (const Json& p : pagamentos) {
          t.DataProcessamento = DataIso(p, "data_inclusao_pagamento");
          t.ValorPago = Currency::FromDouble(wj::Numero(p, "valor_pago_total_cobranca"));
          // Needs the document value read above, so the order matters. Paid 105 on a slip of 100
          // leaves 5 as other expenses; a smaller payment leaves that field untouched.
          if (t.ValorPago > t.ValorDocumento) t.ValorOutrasDespesas = t.ValorPago - t.ValorDocumento;
        }
        Baixa(t, e);
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// General errors and the whole JSON go to the first record, while each slip found takes its record
// from Proximo.
bool TRetornoEnvio_Itau_API::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  bool resultado = true;
  if (qv::text::Apara(FRetWS).empty()) {
    // Only these two statuses get a text when the body is blank; any other blank answer leaves the
    // record as it is, and both cases return true.
    if (HTTPResultCode == 404 || HTTPResultCode == 503) wj::LerRespostaVazia(primeiro, FRetWS, HTTPResultCode, kVazias, resultado);
    return true;
  }
  try {
    const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
    primeiro.JSON = j.dump();
    if (LerErro(primeiro, j, HTTPResultCode, CodRetorno)) return true;
    const Json& entradas = wj::Lista(j, "data");
    if (entradas.empty()) {
      TBoletoRejeicao& x = primeiro.CriarRejeicaoLista();
      x.Codigo = "00";
      x.Mensagem = "Lista de retorno vazia!";
      return true;
    }
    for (const Json& e : entradas) {
      TBoletoRetornoWS& r = lista.Proximo();
      TBoletoTituloRet& t = r.DadosRet.TituloRet;
      r.DadosRet.IDBoleto.IDBoleto = wj::Texto(e, "id_boleto");
      const Json& b = wj::Objeto(e, "dado_boleto");
      t.DataRegistro = DataIso(b, "data_emissao");
      // In a list the individual data sit beside dado_boleto, not inside it as in the detail.
      Individuais(t, wj::Lista(e, "dados_individuais_boleto"));
      if (!wj::Lista(e, "dados_individuais_boleto").empty())
        t.ValorDocumento = Currency::FromDouble(wj::Numero(b, "valor_titulo"));
      for (const Json& p : wj::Lista(e, "pagamentos_cobranca")) {
        t.DataProcessamento = DataIso(p, "data_inclusao_pagamento");
        // The list's paid amount is read as cents: 15075 becomes 150.75.
        t.ValorPago = Currency::FromDouble(wj::Numero(p, "valor_pago_total_cobranca") / 100);
      }
      Baixa(t, e);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
