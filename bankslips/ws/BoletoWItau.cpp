/*
 * Builds the registration request for one slip as a JSON object and reads the bank's reply back
 * into the return record. The constructor points OAuth at the token address, the Definir methods
 * and GerarHeader fill the address and header fields inherited from TBoletoWSREST, and GerarDados
 * turns the current title into the body. The two classes share no state: TRetornoEnvio_Itau works
 * only from the reply text in FRetWS. The helpers in the unnamed namespace hold the code table and
 * the rule for which discount fields accompany a date.
 */
#include "bankslips/ws/BoletoWItau.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWItauAPI.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using itaujson::Centavos;
using itaujson::Taxa;
using itaujson::Zeros;

namespace {

// A date whose serial is zero or below counts as not filled in; this test decides whether the
// optional date fields are sent.
bool Tem(Date d) { return d.Serial() > 0; }

// The lookup ignores letter case, so "dm" gives "01"; a kind absent from the table falls back to
// "99" instead of failing.
std::string Especie(const std::string& e) {
  static const std::pair<const char*, const char*> kCodigos[] = {{"DM", "01"},  {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                                {"REC", "05"}, {"LC", "09"}, {"DS", "08"}, {"ND", "13"},
                                                                {"PS", "17"},  {"BP", "18"}};
  const std::string m = qv::text::Maiusculas(e);
  for (const auto& [sigla, codigo] : kCodigos)
    if (m == sigla) return codigo;
  return "99";
}

// Without a date only the type goes out, and the value is dropped. With one, the type decides how
// the same number is read: an amount for the fixed-value and the two per-day anticipation types, a
// percentage for the others.
Json Desconto(TTipoDesconto tipo, Date data, Currency valor) {
  Json d{{"tipo_desconto", static_cast<int>(tipo)}};
  if (Tem(data)) {
    d["data_desconto"] = wj::TextoIso(data);
    if (tipo == TTipoDesconto::tdValorFixoAteDataInformada || tipo == TTipoDesconto::tdValorAntecipacaoDiaCorrido ||
        tipo == TTipoDesconto::tdValorAntecipacaoDiaUtil)
      d["valor_desconto"] = Centavos(valor.ToDouble());
    else
      d["percentual_desconto"] = Taxa(valor.ToDouble());
  }
  return d;
}

}  // namespace

TBoletoW_Itau::TBoletoW_Itau(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept = "application/vnd.itau";
  // FOAuth can be null, so it is tested before use.
  if (FOAuth) {
    FOAuth->SetURL(Endereco(kToken));
    FOAuth->Payload = true;
  }
}

void TBoletoW_Itau::DefinirContentType() { FPContentType.clear(); }

void TBoletoW_Itau::DefinirURL() { FPURL = Endereco(kRegistro); }

// Each call asks for the token again through GerarTokenAutenticacao, and the header name is part
// of the stored text.
void TBoletoW_Itau::DefinirAuthorization() { FPAuthorization = "access_token: " + GerarTokenAutenticacao(); }

void TBoletoW_Itau::GerarHeader() {
  DefinirContentType();
  FPKeyUser = "itau-chave: " + FBoleto->Cedente().CedenteWS.KeyUser;
  // The identifier needs a title; without one FPIdentificador keeps whatever it held before.
  if (FTitulo) FPIdentificador = "identificador: " + wj::Digitos(FBoleto->Cedente().CNPJCPF());
}

void TBoletoW_Itau::GerarDados() {
  // Clearing first means that a call without a title, or one that throws further down, leaves an
  // empty body and not the previous slip's.
  FPDadosMsg.clear();
  if (!FTitulo) return;
  if (FBoleto->Configuracoes().WebService.Operacao != TOperacao::tpInclui) OperacaoNaoImplementada();
  TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  // The wallet is sent as an integer further down, so an empty or non-numeric one stops here with
  // a message naming the title.
  if (!qv::text::TodosDigitos(t.Carteira()) || t.Carteira().empty())
    throw EBoletoWSException(ClassName() + ": a carteira \"" + t.Carteira() + "\" do título " + t.NumeroDocumento +
                                 " não é um número");
  Json j;
  j["tipo_ambiente"] = FBoleto->Configuracoes().WebService.Ambiente == dfeConversao::taProducao ? 2 : 1;
  j["tipo_registro"] = 1;
  j["tipo_cobranca"] = 1;
  j["tipo_produto"] = "00006";
  j["subproduto"] = "00008";
  j["beneficiario"] = {{"cpf_cnpj_beneficiario", wj::Digitos(c.CNPJCPF())},
                       {"agencia_beneficiario", c.Agencia()},
                       {"conta_beneficiario", Zeros(c.Conta(), 7)},
                       {"digito_verificador_conta_beneficiario", c.ContaDigito}};
  if (!t.Liquidacao.Agencia.empty())
    j["debito"] = {{"agencia_debito", t.Liquidacao.Agencia}, {"conta_debito", ""}, {"digito_verificador_conta_debito", ""}};
  j["identificador_titulo_empresa"] = t.NumeroDocumento;
  j["uso_banco"] = "";
  j["titulo_aceite"] = "S";
  const TSacado& s = t.Sacado;
  // Texts are cut to fixed widths. Street and number are joined before the cut to 40, and the trim
  // then removes the blank left when the number is empty.
  Json p{{"cpf_cnpj_pagador", wj::Digitos(s.CNPJCPF)},
         {"nome_pagador", wj::Primeiros(s.NomeSacado, 30)},
         {"logradouro_pagador", std::string(qv::text::Apara(wj::Primeiros(s.Logradouro + " " + s.Numero, 40)))},
         {"bairro_pagador", wj::Primeiros(s.Bairro, 15)},
         {"cidade_pagador", wj::Primeiros(s.Cidade, 20)},
         {"uf_pagador", s.UF},
         {"cep_pagador", Zeros(wj::Digitos(s.CEP), 8)}};
  if (!s.Email.empty()) p["grupo_email_pagador"] = Json::array({Json{{"email_pagador", s.Email}}});
  j["pagador"] = p;
  const TSacadoAvalista& a = s.SacadoAvalista;
  // The guarantor's tax number alone decides whether this block exists; a name or address without
  // it is not sent.
  if (!a.CNPJCPF.empty())
    j["sacador_avalista"] = {{"cpf_cnpj_sacador_avalista", a.CNPJCPF},   {"nome_sacador_avalista", a.NomeAvalista},
                             {"logradouro_sacador_avalista", a.Logradouro}, {"bairro_sacador_avalista", a.Bairro},
                             {"cidade_sacador_avalista", a.Cidade},       {"uf_sacador_avalista", a.UF},
                             {"cep_sacador_avalista", a.CEP}};
  j["tipo_carteira_titulo"] = wj::ParaInteiro(t.Carteira());
  j["moeda"] = {{"codigo_moeda_cnab", "09"}};
  j["nosso_numero"] = t.NossoNumero();
  j["digito_verificador_nosso_numero"] = FBoleto->Banco().CalcularDigitoVerificador(t);
  j["data_vencimento"] = wj::TextoIso(t.Vencimento());
  j["valor_cobrado"] = Centavos(t.ValorDocumento().ToDouble());
  j["seu_numero"] = t.SeuNumero;
  j["especie"] = Especie(t.EspecieDoc);
  j["data_emissao"] = wj::TextoIso(t.DataDocumento);
  if (Tem(t.DataLimitePagto)) j["data_limite_pagamento"] = wj::TextoIso(t.DataLimitePagto);
  j["tipo_pagamento"] = 3;
  const bool parcial = t.TipoPagamento != TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
  j["indicador_pagamento_parcial"] = parcial;
  if (parcial) j["quantidade_pagamento_parcial"] = t.QtdePagamentoParcial;
  if (t.QtdeParcelas > 0) j["quantidade_parcelas"] = t.QtdeParcelas;
  const std::string* instrucoes[] = {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3};
  // Each instruction packs a two-character code and an optional two-character day count: "0905"
  // gives code "09" and days "05", while "09" gives only the code. The key suffix is the
  // instruction's position, so with the first one blank the second still goes out under "_2".
  for (int i = 0; i < 3; ++i) {
    const std::string texto(qv::text::Apara(*instrucoes[i]));
    if (texto.empty()) continue;
    const std::string n = std::to_string(i + 1);
    j["instrucao_cobranca_" + n] = texto.substr(0, 2);
    if (texto.size() > 2) j["quantidade_dias_" + n] = texto.substr(2, 2);
  }
  if (t.ValorAbatimento > Currency()) j["valor_abatimento"] = Centavos(t.ValorAbatimento.ToDouble());
  // This writes to the title itself, not to a local copy. On a later call the code is already
  // filled, so a changed CodigoMoraJuros no longer has any effect unless CodigoMora is emptied
  // first.
  if (t.CodigoMora().empty()) {
    switch (t.CodigoMoraJuros) {
      case TCodigoJuros::cjValorDia: t.SetCodigoMora("1"); break;
      case TCodigoJuros::cjTaxaMensal: t.SetCodigoMora("3"); break;
      case TCodigoJuros::cjIsento: t.SetCodigoMora("5"); break;
      case TCodigoJuros::cjTaxaDiaria: t.SetCodigoMora("2"); break;
      default: break;
    }
  }
  const std::string codigo(qv::text::Apara(t.CodigoMora()));
  // An empty or non-numeric code becomes 5, the same value used for cjIsento, and then neither
  // date nor value is sent.
  const std::int64_t k = qv::text::TodosDigitos(codigo) && !codigo.empty() ? wj::ParaInteiro(codigo) : 5;
  Json juros{{"tipo_juros", k}};
  if (k != 5 && Tem(t.DataMoraJuros)) {
    juros["data_juros"] = wj::TextoIso(t.DataMoraJuros);
    // ValorMoraJuros is an amount under codes 1 and 6 and a rate under the rest.
    if (k == 1 || k == 6)
      juros["valor_juros"] = Centavos(t.ValorMoraJuros);
    else
      juros["percentual_juros"] = Taxa(t.ValorMoraJuros);
  }
  j["juros"] = juros;
  // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise. A value
  // of 2 without the flag gives type 2, with the flag type 1; zero or less gives type 3 either
  // way.
  Json multa{{"tipo_multa", t.PercentualMulta <= 0 ? 3 : t.MultaValorFixo ? 1 : 2}};
  if (Tem(t.DataMulta)) {
    multa["data_multa"] = wj::TextoIso(t.DataMulta);
    if (t.MultaValorFixo)
      multa["valor_multa"] = Centavos(t.PercentualMulta);
    else
      multa["percentual_multa"] = Taxa(t.PercentualMulta);
  }
  j["multa"] = multa;
  // The first discount entry is present even when there is no discount, carrying at least its
  // type; the second needs a value above zero.
  Json descontos = Json::array({Desconto(t.TipoDesconto, t.DataDesconto, t.ValorDesconto)});
  if (t.ValorDesconto2 > Currency()) descontos.push_back(Desconto(t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2));
  j["grupo_desconto"] = descontos;
  // The code is the enum's ordinal plus one, sent as text, so reordering TTipo_Pagamento would
  // change what the bank receives.
  Json divergente{{"tipo_autorizacao_recebimento", std::to_string(static_cast<int>(t.TipoPagamento) + 1)}};
  if (t.TipoPagamento == TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo ||
      t.TipoPagamento == TTipo_Pagamento::tpSomente_Valor_Minimo) {
    // "V" requires both the minimum and the maximum amount to be above zero; otherwise "P" is
    // sent. All four limits go out in both cases.
    divergente["tipo_valor_percentual_recebimento"] =
        t.ValorMinPagamento > Currency() && t.ValorMaxPagamento > Currency() ? "V" : "P";
    divergente["valor_minimo_recebimento"] = Centavos(t.ValorMinPagamento.ToDouble());
    divergente["percentual_minimo_recebimento"] = Taxa(t.PercentualMinPagamento.ToDouble());
    divergente["valor_maximo_recebimento"] = Centavos(t.ValorMaxPagamento.ToDouble());
    divergente["percentual_maximo_recebimento"] = Taxa(t.PercentualMaxPagamento.ToDouble());
  }
  j["recebimento_divergente"] = divergente;
  // With its default settings dump() throws on text that is not valid UTF-8, so the title's
  // strings must be UTF-8 by this point.
  FPDadosMsg = j.dump();
}

// True means the reply was read, not that the slip was accepted: a blank reply and a list of
// rejections also return true. Callers have to look at CodRetorno and the rejection list to tell
// these apart.
bool TRetornoEnvio_Itau::LerRetorno(TBoletoRetornoWS& r) {
  if (qv::text::Apara(FRetWS).empty()) return true;
  RegistrarEnvio(r);
  try {
    const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
    r.JSON = j.dump();
    // Either field being filled marks the reply as a refusal, and the slip fields are then left
    // untouched.
    if (!wj::Texto(j, "codigo").empty() || !wj::Texto(j, "mensagem").empty()) {
      r.CodRetorno = wj::Texto(j, "codigo");
      r.OriRetorno = wj::Texto(j, "mensagem");
      for (const Json& d : wj::Lista(j, "detalhes")) {
        // Here "mensagem" is a nested object, unlike the text of the same name at the top level.
        // at() throws when it is absent, which ends in the false return with the code and message
        // already stored.
        const Json& m = d.at("mensagem");
        TBoletoRejeicao& x = r.CriarRejeicaoLista();
        x.Campo = wj::Texto(m, "campo");
        x.Mensagem = wj::Texto(m, "mensagem");
        x.Valor = wj::Texto(m, "valor");
      }
      return true;
    }
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    const Json& p = j.at("pagador");
    t.Sacado.CNPJCPF = wj::Texto(p, "cpf_cnpj_pagador");
    t.Sacado.NomeSacado = wj::Texto(p, "nome_razao_social_pagador");
    t.Sacado.Logradouro = wj::Texto(p, "logradouro_pagador");
    t.Sacado.Bairro = wj::Texto(p, "bairro_pagador");
    t.Sacado.Cidade = wj::Texto(p, "cidade_pagador");
    t.Sacado.UF = wj::Texto(p, "uf_pagador");
    t.Sacado.CEP = wj::Texto(p, "cep_pagador");
    // Both this object and "pagador" must be present. If this one is missing, at() throws after
    // the payer has been filled, so a false return can leave the record partly written.
    const Json& a = j.at("sacador_avalista");
    t.SacadoAvalista.CNPJCPF = wj::Texto(a, "cpf_cnpj_sacador_avalista");
    t.SacadoAvalista.NomeAvalista = wj::Texto(a, "nome_razao_social_sacador_avalista");
    // These three identifiers are stored twice, in IDBoleto and in TituloRet, and must stay equal.
    d.IDBoleto.CodBarras = t.CodBarras = wj::Texto(j, "codigo_barras");
    d.IDBoleto.LinhaDig = t.LinhaDig = wj::Texto(j, "numero_linha_digitavel");
    d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(j, "nosso_numero");
    t.Vencimento = wj::DataIso(wj::Texto(j, "vencimento_titulo"));
    t.Carteira = wj::Texto(j, "tipo_carteira_titulo");
    t.SeuNumero = wj::Texto(j, "seu_numero");
    t.EspecieDoc = wj::Texto(j, "especie");
    // Mensagem and Informativo are appended to, so reading twice into the same record accumulates
    // lines.
    t.Mensagem.push_back(wj::Texto(j, "local_pagamento"));
    t.DataProcessamento = wj::DataIso(wj::Texto(j, "data_processamento"));
    t.DataDocumento = wj::DataIso(wj::Texto(j, "data_emissao"));
    t.UsoBanco = wj::Texto(j, "uso_banco");
    auto valor = [&](const char* chave) { return Currency::FromDouble(wj::Numero(j, chave)); };
    t.ValorDocumento = valor("valor_titulo");
    t.ValorDesconto = valor("valor_desconto");
    t.ValorDespesaCobranca = valor("valor_outra_deducao");
    // The bank reports interest and penalty as one sum, which is kept whole in the interest field.
    t.ValorMoraJuros = valor("valor_juro_multa");
    t.ValorOutrosCreditos = valor("valor_outro_acrescimo");
    t.ValorPago = valor("valor_total_cobrado");
    t.Informativo.push_back(wj::Texto(j, "texto_informacao_cliente_beneficiario"));
    r.MsgRetorno = wj::Texto(j, "codigo_mensagem_erro");
    return true;
  } catch (const std::exception&) {
    // The exception text is discarded; the caller learns only that reading failed.
    return false;
  }
}

}  // namespace qv::boleto
