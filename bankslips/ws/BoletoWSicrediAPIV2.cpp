#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWSicredi.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using T = TTipoOcorrencia;
using C = TComplementoOcorrenciaOutrosDados;

namespace {

bool Producao(TMotorBoleto& b) { return b.Configuracoes().WebService.Ambiente == dfeConversao::taProducao; }

std::string Raiz(bool producao) { return producao ? "/cobranca/boleto/v1" : "/sb/cobranca/boleto/v1"; }

std::string NossoNumero(TMotorBoleto& b, const TTitulo* t) {
  return t ? wj::Digitos(b.Banco().MontarCampoNossoNumero(*t)) : std::string();
}

// A discount counts only when dated after the turn of 2000, worth something, and not superseded by the
// per-day anticipation.
bool Qualifica(const TTitulo& t, Date d, Currency v) {
  return d.Serial() > Date(2000, 1, 1).Serial() && v > Currency() && t.ValorDescontoAntDia == Currency();
}

struct TDesconto {
  Date data;
  Currency valor;
};
std::array<TDesconto, 3> Descontos(const TTitulo& t) {
  return {{{t.DataDesconto, t.ValorDesconto}, {t.DataDesconto2, t.ValorDesconto2}, {t.DataDesconto3, t.ValorDesconto3}}};
}

std::string TipoPessoa(const std::string& documento) {
  return wj::Digitos(documento).size() == 11 ? "PESSOA_FISICA" : "PESSOA_JURIDICA";
}

const std::pair<const char*, const char*> kEspecies[] = {
    {"DMI", "DUPLICATA_MERCANTIL_INDICACAO"}, {"DR", "DUPLICATA_RURAL"}, {"NP", "NOTA_PROMISSORIA"},
    {"NR", "NOTA_PROMISSORIA_RURAL"}, {"NS", "NOTA_SEGUROS"}, {"RC", "RECIBO"}, {"LC", "LETRA_CAMBIO"},
    {"ND", "NOTA_DEBITO"}, {"DSI", "DUPLICATA_SERVICO_INDICACAO"}, {"OS", "OUTROS"}, {"O", "BOLETO_PROPOSTA"},
    {"P", "CARTAO_CREDITO"}};

std::string Especie(const std::string& e) {
  for (const auto& [sigla, nome] : kEspecies)
    if (e == sigla) return nome;
  return "DUPLICATA_MERCANTIL_INDICACAO";
}

Json Linhas(const std::vector<std::string>& linhas, std::size_t maximo) {
  Json a = Json::array();
  for (std::size_t i = 0; i < linhas.size() && i < maximo; ++i) a.push_back(wj::Primeiros(linhas[i], 80));
  return a;
}

// Characters 12-13, 15-16 and 18-19 of a date-time text, joined by ":" (only "::" for a bare date).
std::string Hora(const std::string& s) {
  auto parte = [&](std::size_t p) { return p < s.size() ? s.substr(p, 2) : std::string(); };
  return parte(11) + ":" + parte(14) + ":" + parte(17);
}

Currency Moeda(const Json& o, std::string_view chave) {
  return Currency::FromDouble(std::round(wj::Numero(o, chave) * 10000) / 10000);
}

// The write-off answer writes its day the way the bank's clerks read it; an ISO text is taken too.
Date DataLocal(const std::string& s) {
  const auto d = Date::Parse(s.substr(0, 10));
  return d ? *d : Date();
}

const wj::TRespostaVazia kVazias[] = {
    {404, "", "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.", ""},
    {503, "ERRO INTERNO SICREDI",
     "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde.",
     "ERRO INTERNO nos servidores do Sicredi."}};

void LerErros(TBoletoRetornoWS& r, const Json& j, const char* codigo) {
  if (!wj::Texto(j, "error").empty()) wj::Rejeitar(r, j, codigo, "error", "message");
  for (const Json& e : wj::Lista(j, "erros")) wj::Rejeitar(r, e, "status", nullptr, "message");
}

void LerTitulo(TBoletoTituloRet& t, const Json& j) {
  t.CodBarras = wj::Texto(j, "codigoBarras");
  t.LinhaDig = wj::Texto(j, "linhaDigitavel");
  t.Carteira = wj::Texto(j, "carteira");
  t.SeuNumero = wj::Texto(j, "seuNumero");
  t.NossoNumero = wj::Texto(j, "nossoNumero");
  const Json& p = wj::Objeto(j, "pagador");
  t.Sacado.NomeSacado = wj::Texto(p, "nome");
  t.Sacado.CNPJCPF = wj::Texto(p, "documento");
  t.DataRegistro = wj::DataIso(wj::Texto(j, "dataEmissao"));
  t.Vencimento = wj::DataIso(wj::Texto(j, "dataVencimento"));
  t.DataBaixa = wj::DataIso(wj::Texto(j, "dataPagamento"));
  t.HoraBaixa = Hora(wj::Texto(j, "dataPagamento"));
  t.ValorDocumento = Moeda(j, "valorNominal");
  t.EstadoTituloCobranca = qv::text::Maiusculas(wj::Texto(j, "situacao"));
  t.PercentualMulta = wj::Numero(j, "valorMulta");
  t.ValorAbatimento = Moeda(j, "abatimento");
  t.ValorMoraJuros = Moeda(j, "juros");
  t.DiasDeProtesto = static_cast<int>(wj::Inteiro(j, "diasProtesto"));
  t.TxId = wj::Texto(j, "txId");
  t.EMV = wj::Texto(j, "codigoQrCode");
  const std::string& s = t.EstadoTituloCobranca;
  if (s.find("EM CARTEIRA") != std::string::npos || s.find("VENCIDO") != std::string::npos)
    t.CodigoEstadoTituloCobranca = "1";
  if (s.find("BAIXADO POR SOLICITACAO") != std::string::npos) {
    t.CodigoEstadoTituloCobranca = "7";
    t.DataBaixa = wj::DataIso(wj::Texto(j, "dataBaixa"));
    t.HoraBaixa = Hora(wj::Texto(j, "dataBaixa"));
  }
  if (s.find("LIQUIDADO") != std::string::npos) t.CodigoEstadoTituloCobranca = "6";
  if (t.CodigoEstadoTituloCobranca == "6") {
    const Json& l = wj::Objeto(j, "dadosLiquidacao");
    t.ValorPago = Moeda(l, "valor");
    t.ValorMoraJuros = Moeda(l, "juros");
    t.ValorAbatimento = Moeda(l, "abatimento");
    t.DataBaixa = wj::DataIso(wj::Texto(l, "data"));
    t.HoraBaixa = Hora(wj::Texto(l, "data"));
    t.ValorDesconto = Moeda(l, "desconto");
    t.ValorMulta = Moeda(l, "multa");
  }
  const Json& d = wj::Lista(j, "descontos");
  const std::pair<Currency*, Date*> destinos[] = {
      {&t.ValorDesconto, &t.DataDesconto}, {&t.ValorDesconto2, &t.DataDesconto2}, {&t.ValorDesconto3, &t.DataDesconto3}};
  for (std::size_t i = 0; i < d.size() && i < 3; ++i) {
    *destinos[i].first = Moeda(d[i], "valorDesconto");
    *destinos[i].second = wj::DataIso(wj::Texto(d[i], "dataLimite"));
  }
}

}  // namespace

TBoletoW_Sicredi_APIV2::TBoletoW_Sicredi_APIV2(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept = "application/json";
  if (FOAuth) {
    FOAuth->SetURL(Endereco(std::string(kHost) +
                            (FOAuth->Ambiente == dfeConversao::taProducao ? "/auth/openapi/token" : "/sb/auth/openapi/token")));
    FOAuth->Payload = true;
  }
}

void TBoletoW_Sicredi_APIV2::DefinirContentType() {
  FPContentType = FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpConsulta
                      ? "application/x-www-form-urlencoded"
                      : "application/json";
}

void TBoletoW_Sicredi_APIV2::GerarHeader() {
  FPHeaders.clear();
  DefinirContentType();
  const TCedente& c = FBoleto->Cedente();
  FPKeyUser = "x-api-key: " + c.CedenteWS.KeyUser;
  FPHeaders.push_back("posto: " + wj::Digitos(c.AgenciaDigito));
  FPHeaders.push_back("cooperativa: " + wj::Digitos(c.Agencia()));
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  if (op == TOperacao::tpAltera || op == TOperacao::tpBaixa) FPHeaders.push_back("codigoBeneficiario: " + c.CodigoCedente);
}

void TBoletoW_Sicredi_APIV2::DefinirAuthorization() { FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao(); }

std::string TBoletoW_Sicredi_APIV2::GerarTokenAutenticacao() {
  FOAuth->ClearHeaderParams();
  FOAuth->SetContentType("application/x-www-form-urlencoded");
  FOAuth->Payload = true;
  FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
  FOAuth->AddHeaderParam("context", "COBRANCA").AddHeaderParam("x-api-key", FBoleto->Cedente().CedenteWS.KeyUser);
  return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Sicredi_APIV2::DefinirParamOAuth() {
  DefinirCertificado();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "username=" + CodificarFormulario(c.ClientID) + "&password=" + CodificarFormulario(c.ClientSecret) +
                 "&scope=" + CodificarFormulario(c.Scope) + "&grant_type=password";
}

TBoletoW_Sicredi_APIV2::Mudanca TBoletoW_Sicredi_APIV2::MudancaPedida(bool naURL) const {
  const T tipo = FTitulo ? FTitulo->OcorrenciaOriginal.Tipo : T::toTipoOcorrenciaNenhum;
  if (tipo == T::toRemessaAlterarVencimento) return Mudanca::Vencimento;
  if (tipo == T::toRemessaAlterarOutrosDados) {
    switch (FTitulo->OcorrenciaOriginal.ComplementoOutrosDados) {
      case C::TCompDesconto: return Mudanca::Desconto;
      case C::TCompJurosDia: return Mudanca::Juros;
      case C::TCompDataLimiteDesconto: return Mudanca::DataDesconto;
      default: break;
    }
    const std::string comp = std::to_string(static_cast<int>(FTitulo->OcorrenciaOriginal.ComplementoOutrosDados));
    throw EBoletoWSException(
        ClassName() + (naURL ? " Não Implementado DefinirURL/Operação/tpAltera para ocorrência 31 - Complemento - " + comp
                             : "Operação RequisicaoAltera/Operação/tpAltera para ocorrência 31 - Complemento - " + comp +
                                   " não Implementado para este Banco"));
  }
  const std::string ordem = std::to_string(static_cast<int>(tipo));
  throw EBoletoWSException(ClassName() +
                               (naURL ? " Não Implementado DefinirURL/Operação/tpAltera para ocorrência " + ordem
                                      : "Operação RequisicaoAltera/Operação/tpAltera para ocorrência " + ordem +
                                            " não Implementado para este Banco"));
}

void TBoletoW_Sicredi_APIV2::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const std::string raiz = Endereco(std::string(kHost) + Raiz(Producao(*FBoleto)));
  const std::string nn = NossoNumero(*FBoleto, FTitulo);
  const std::string& beneficiario = FBoleto->Cedente().CodigoCedente;
  switch (ws.Operacao) {
    case TOperacao::tpInclui: FPURL = raiz + "/boletos"; break;
    case TOperacao::tpAltera: {
      static const char* const kCaminhos[] = {"/data-vencimento", "/desconto", "/juros", "/data-desconto"};
      FPURL = raiz + "/boletos/" + nn + kCaminhos[static_cast<int>(MudancaPedida(true))];
      break;
    }
    case TOperacao::tpBaixa: FPURL = raiz + "/boletos/" + nn + "/baixa"; break;
    case TOperacao::tpConsulta: {
      const Date d = ws.Filtro.dataMovimento.DataInicio;
      char dia[16];
      std::snprintf(dia, sizeof dia, "%02d/%02d/%04d", d.Dia(), d.Mes(), d.Ano());
      FPURL = raiz + "/boletos/liquidados/dia?codigoBeneficiario=" + beneficiario + "&dia=" + dia;
      break;
    }
    case TOperacao::tpConsultaDetalhe:
      FPURL = raiz + "/boletos?codigoBeneficiario=" + beneficiario + "&nossoNumero=" + nn;
      break;
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_Sicredi_APIV2::GerarDados() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  FPDadosMsg.clear();
  switch (ws.Operacao) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpAltera:
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      if (FTitulo) FPDadosMsg = Alteracao();
      break;
    case TOperacao::tpBaixa:
      FMetodoHTTP = TMetodoHTTP::htPATCH;
      if (FTitulo) FPDadosMsg = "{}";
      break;
    case TOperacao::tpConsulta:
      if (ws.Filtro.indicadorSituacao != TIndicadorSituacaoBoleto::isbBaixado)
        throw EBoletoWSException(ClassName() + " Informar somente situação baixados. ");
      [[fallthrough]];
    case TOperacao::tpConsultaDetalhe:
      if (FBoleto->Cedente().CodigoCedente.empty())
        throw EBoletoWSException(ClassName() + " Obrigatório informar o codigoCedente. ");
      FMetodoHTTP = TMetodoHTTP::htGET;
      break;
    default: OperacaoNaoImplementada();
  }
}

std::string TBoletoW_Sicredi_APIV2::Inclusao() const {
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  Json j;
  j["tipoCobranca"] = c.CedenteWS.IndicadorPix ? "HIBRIDO" : "NORMAL";
  j["codigoBeneficiario"] = c.CodigoCedente;
  j["especieDocumento"] = Especie(t.EspecieDoc);
  j["nossoNumero"] = NossoNumero(*FBoleto, FTitulo);
  j["seuNumero"] = t.SeuNumero;
  j["dataVencimento"] = wj::TextoIso(t.Vencimento());
  if (t.DataProtesto().Serial() > 0) j["diasProtestoAuto"] = t.DataProtesto().Serial() - t.Vencimento().Serial();
  if (t.DiasDeNegativacao() > 0) j["diasNegativacaoAuto"] = t.DiasDeNegativacao();
  j["valor"] = t.ValorDocumento().ToDouble();
  const bool percentual = t.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ||
                          t.TipoDesconto == TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
                          t.TipoDesconto == TTipoDesconto::tdPercentualSobreValorNominalDiaUtil;
  int n = 0;
  for (const TDesconto& d : Descontos(t)) {
    ++n;
    if (!Qualifica(t, d.data, d.valor)) continue;
    j["tipoDesconto"] = percentual ? "PERCENTUAL" : "VALOR";
    j["valorDesconto" + std::to_string(n)] = d.valor.ToDouble();
    j["dataDesconto" + std::to_string(n)] = wj::TextoIso(d.data);
  }
  if (t.ValorDescontoAntDia > Currency()) j["descontoAtencipado"] = t.ValorDescontoAntDia.ToDouble();
  if (t.ValorMoraJuros > 0) {
    j["tipoJuros"] = t.CodigoMora() == "B" ? "PERCENTUAL" : "VALOR";
    j["juros"] = t.ValorMoraJuros;
  }
  if (t.PercentualMulta > 0) j["multa"] = t.PercentualMulta;
  const TSacado& s = t.Sacado;
  Json p;
  p["tipoPessoa"] = TipoPessoa(s.CNPJCPF);
  p["documento"] = wj::Digitos(s.CNPJCPF);
  p["nome"] = s.NomeSacado;
  p["endereco"] = s.Logradouro + " " + s.Numero;
  p["cidade"] = s.Cidade;
  p["uf"] = s.UF;
  p["cep"] = wj::Digitos(s.CEP);
  if (!s.Fone.empty()) p["telefone"] = s.Fone;
  if (!s.Email.empty()) p["email"] = s.Email;
  j["pagador"] = p;
  const TSacadoAvalista& a = s.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    Json g;
    g["tipoPessoa"] = TipoPessoa(a.CNPJCPF);
    g["documento"] = wj::Digitos(a.CNPJCPF);
    g["nome"] = a.NomeAvalista;
    const std::pair<const char*, std::string> opcionais[] = {
        {"logradouro", a.Logradouro}, {"complemento", a.Complemento}, {"numeroEndereco", a.Numero},
        {"cidade", a.Cidade},         {"uf", a.UF},                   {"cep", wj::Digitos(a.CEP)},
        {"telefone", a.Fone},         {"email", a.Email}};
    for (const auto& [chave, valor] : opcionais)
      if (!valor.empty()) g[chave] = valor;
    j["beneficiarioFinal"] = g;
  }
  if (!t.Mensagem.empty()) j["mensagens"] = Linhas(t.Mensagem, 4);
  if (!t.Informativo.empty()) j["informativos"] = Linhas(t.Informativo, 5);
  return j.dump();
}

std::string TBoletoW_Sicredi_APIV2::Alteracao() const {
  const TTitulo& t = *FTitulo;
  Json j = Json::object();
  switch (MudancaPedida(false)) {
    case Mudanca::Vencimento: j["dataVencimento"] = wj::TextoIso(t.Vencimento()); break;
    case Mudanca::Juros: j["valorouPercentual"] = t.ValorMoraJuros; break;
    case Mudanca::Desconto:
    case Mudanca::DataDesconto: {
      const bool datas = MudancaPedida(false) == Mudanca::DataDesconto;
      int n = 0;
      for (const TDesconto& d : Descontos(t)) {
        ++n;
        if (!Qualifica(t, d.data, d.valor)) continue;
        if (datas)
          j["data" + std::to_string(n)] = wj::TextoIso(d.data);
        else
          j["valorDesconto" + std::to_string(n)] = d.valor.ToDouble();
      }
      if (j.empty())
        throw EBoletoWSException(
            ClassName() +
            (datas ? " Para requisições de alteração de data desconto é necessário informar ao menos um dos campo de data desconto!"
                   : "Para requisições de alteração de desconto é necessário informar ao menos um dos campo de desconto!"));
      break;
    }
  }
  return j.dump();
}

bool TRetornoEnvio_Sicredi_APIV2::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  bool resultado = true;
  if (wj::LerRespostaVazia(r, FRetWS, HTTPResultCode, kVazias, resultado)) return resultado;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded() || !j.is_object()) return false;
  r.JSON = j.dump();
  const std::size_t antes = r.ListaRejeicao().size();
  if (HTTPResultCode > 399) LerErros(r, j, "status");
  TBoletoDadosRet& d = r.DadosRet;
  TBoletoTituloRet& t = d.TituloRet;
  if (op == TOperacao::tpAltera || op == TOperacao::tpBaixa || op == TOperacao::tpConsultaDetalhe) LerTitulo(t, j);
  if (r.ListaRejeicao().size() != antes) return true;
  if (op == TOperacao::tpInclui) {
    d.IDBoleto.CodBarras = t.CodBarras = wj::Texto(j, "codigoBarras");
    d.IDBoleto.LinhaDig = t.LinhaDig = wj::Texto(j, "linhaDigitavel");
    d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(j, "nossoNumero");
    t.UrlPix.clear();
    t.TxId = wj::Texto(j, "txid");
    t.EMV = wj::Texto(j, "qrCode");
  } else if (op == TOperacao::tpBaixa) {
    t.NossoNumero = wj::Texto(j, "nossoNumero");
    t.DataBaixa = DataLocal(wj::Texto(j, "dataMovimento"));
    t.HoraBaixa = Hora(wj::Texto(j, "dataMovimento"));
  } else if (op == TOperacao::tpAltera) {
    t.NossoNumero = wj::Texto(j, "nossoNumero");
    t.DataMovimento = wj::DataIso(wj::Texto(j, "dataMovimento"));
  }
  return true;
}

bool TRetornoEnvio_Sicredi_APIV2::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  if (qv::text::Apara(FRetWS).empty() && HTTPResultCode == 400) {
    TBoletoRejeicao& x = primeiro.CriarRejeicaoLista();
    x.Codigo = "400";
    x.Mensagem = Msg;
    return true;
  }
  bool resultado = true;
  if (wj::LerRespostaVazia(primeiro, FRetWS, HTTPResultCode, kVazias, resultado)) return resultado;
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetWS);
  if (j.is_discarded() || !j.is_object()) return false;
  primeiro.JSON = j.dump();
  if (HTTPResultCode > 399) LerErros(primeiro, j, "code");
  if (!primeiro.ListaRejeicao().empty()) return true;
  primeiro.indicadorContinuidade = wj::Texto(j, "hasNext") == "true";
  for (const Json& e : wj::Lista(j, "items")) {
    TBoletoRetornoWS& r = lista.Proximo();
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.CodBarras.clear();
    d.IDBoleto.LinhaDig.clear();
    d.IDBoleto.NossoNum = wj::Texto(e, "nossoNumero");
    t.CodBarras = t.LinhaDig = "";
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.DataBaixa = wj::DataIso(wj::Texto(e, "dataPagamento"));
    t.HoraBaixa = Hora(wj::Texto(e, "dataPagamento"));
    t.SeuNumero = wj::Texto(e, "seuNumero");
    t.ValorDocumento = Moeda(e, "valor");
    t.ValorRecebido = t.ValorPago = Moeda(e, "valorLiquidado");
    t.ValorMoraJuros = Moeda(e, "jurosLiquido");
    t.ValorDesconto = Moeda(e, "descontoLiquido");
    t.ValorOutrosCreditos = Moeda(e, "multaLiquida");
    t.ValorAbatimento = Moeda(e, "abatimentoLiquido");
    t.Mensagem = {wj::Texto(e, "tipoLiquidacao")};
  }
  return true;
}

}  // namespace qv::boleto
