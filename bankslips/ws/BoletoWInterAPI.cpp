#include "bankslips/ws/BoletoWInterAPI.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
namespace wj = wsjson;
using TD = TTipoDesconto;
using S = TIndicadorSituacaoBoleto;

namespace {

bool Tem(Date d) { return d.Serial() > 0; }
bool Pix(const TMotorBoleto& b) { return b.Cedente().CedenteWS.IndicadorPix; }
Date Data(const Json& o, const char* chave) { return wj::DataIso(wj::Texto(o, chave)); }
Currency Valor(const Json& o, const char* chave) { return Currency::FromDouble(wj::Numero(o, chave)); }

}  // namespace

TBoletoW_Inter_API::TBoletoW_Inter_API(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) {
  FPAccept = "application/json";
  if (FOAuth) FOAuth->SetURL(Endereco(std::string(kServidor) + "/oauth/v2/token"));
}

bool TBoletoW_Inter_API::V3() const { return Pix(*FBoleto); }

void TBoletoW_Inter_API::DefinirContentType() { FPContentType = "application/json"; }

void TBoletoW_Inter_API::GerarHeader() {
  DefinirContentType();
  FPKeyUser.clear();
}

void TBoletoW_Inter_API::DefinirAuthorization() { FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao(); }

std::string TBoletoW_Inter_API::GerarTokenAutenticacao() {
  FOAuth->Payload = true;
  return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Inter_API::DefinirParamOAuth() {
  DefinirCertificado();
  const TCedenteWS& c = FBoleto->Cedente().CedenteWS;
  FParamsOAuth = "client_id=" + c.ClientID + "&client_secret=" + c.ClientSecret + "&scope=" + c.Scope +
                 "&grant_type=client_credentials";
}

std::string TBoletoW_Inter_API::CodigoSolicitacao() const {
  if (!FTitulo) return {};
  if (!V3()) {
    const std::string& nn = FTitulo->NossoNumero();
    return nn.size() >= 11 ? nn.substr(0, 11) : std::string(11 - nn.size(), '0') + nn;
  }
  if (FTitulo->NossoNumeroCorrespondente.empty())
    throw std::runtime_error(
        "Boleto PIX necessário informar codigoSolicitacao, Exemplo:\r\nNossoNumeroCorrespondente := "
        "\"692f003b-63d3-3da3-4108-afa9187d\"");
  return FTitulo->NossoNumeroCorrespondente;
}

void TBoletoW_Inter_API::DefinirURL() {
  const std::string base = Endereco(std::string(kServidor) + (V3() ? "/cobranca/v3" : "/cobranca/v2"));
  const std::string recurso = V3() ? "/cobrancas" : "/boletos";
  switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui: FPURL = base + recurso; break;
    case TOperacao::tpBaixa: FPURL = base + recurso + "/" + CodigoSolicitacao() + "/cancelar"; break;
    case TOperacao::tpConsulta: FPURL = base + recurso + "?" + Filtro(); break;
    case TOperacao::tpConsultaDetalhe: FPURL = base + recurso + "/" + CodigoSolicitacao(); break;
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_Inter_API::GerarDados() {
  FPDadosMsg.clear();
  switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Inclusao();
      break;
    case TOperacao::tpBaixa:
      FMetodoHTTP = TMetodoHTTP::htPOST;
      if (FTitulo) FPDadosMsg = Json{{"motivoCancelamento", V3() ? "Solicitado Pela Empresa" : "PAGODIRETOAOCLIENTE"}}.dump();
      break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
}

std::string TBoletoW_Inter_API::Inclusao() const {
  TTitulo& t = *FTitulo;
  const bool v3 = V3();
  Json j;
  j["seuNumero"] = t.SeuNumero;
  j["valorNominal"] = t.ValorDocumento().ToDouble();
  j["dataVencimento"] = wj::TextoIso(t.Vencimento());
  j["numDiasAgenda"] = Tem(t.DataLimitePagto) ? std::abs(t.DataLimitePagto.Serial() - t.Vencimento().Serial()) : 0;
  auto codigoDesconto = [&](TD tipo) -> const char* {
    return tipo == TD::tdValorFixoAteDataInformada    ? "VALORFIXODATAINFORMADA"
           : tipo == TD::tdPercentualAteDataInformada ? "PERCENTUALDATAINFORMADA"
                                                      : nullptr;
  };
  if (v3) {
    if (Tem(t.DataDesconto)) {
      Json d{{"data", wj::TextoIso(t.DataDesconto)}};
      if (const char* c = codigoDesconto(t.TipoDesconto)) {
        d["codigo"] = c;
        d["taxa"] = t.ValorDesconto.ToDouble();
        d["quantidadeDias"] = t.Vencimento().Serial() - t.DataDesconto.Serial();
      }
      j["desconto"] = d;
    }
  } else {
    auto desconto = [&](Date data, Currency valor) {
      const char* c = Tem(data) ? codigoDesconto(t.TipoDesconto) : nullptr;
      Json d = Tem(data) ? Json{{"data", wj::TextoIso(data)}} : Json::object();
      if (!c) {
        d["codigoDesconto"] = "NAOTEMDESCONTO";
        d["valor"] = 0;
        d["taxa"] = 0;
      } else if (t.TipoDesconto == TD::tdValorFixoAteDataInformada) {
        d["codigoDesconto"] = c;
        d["valor"] = valor.ToDouble();
        d["taxa"] = 0;
      } else {
        d["codigoDesconto"] = c;
        d["taxa"] = valor.ToDouble();
        d["valor"] = 0;
      }
      return d;
    };
    j["desconto1"] = desconto(t.DataDesconto, t.ValorDesconto);
    if (Tem(t.DataDesconto2)) j["desconto2"] = desconto(t.DataDesconto2, t.ValorDesconto2);
  }
  if (t.ValorMoraJuros > 0) {
    std::string c(qv::text::Apara(t.CodigoMora()));
    if (c.empty()) {
      c = t.CodigoMoraJuros == TCodigoJuros::cjValorDia    ? "1"
          : t.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ? "2"
          : t.CodigoMoraJuros == TCodigoJuros::cjIsento     ? "3"
                                                                : "";
      // The bank's own codes ("0", "1", "2") leave out the exempt "3": the title keeps its code then, and
      // the request says exempt all the same.
      try {
        if (!c.empty()) t.SetCodigoMora(c);
      } catch (const EBoletoException&) {
      }
    }
    const std::int64_t k = qv::text::TodosDigitos(c) && !c.empty() ? wj::ParaInteiro(c) : 3;
    Json m = Json::object();
    if (k == 1) {
      m = v3 ? Json{{"codigo", "VALORDIA"}, {"valor", t.ValorMoraJuros}}
             : Json{{"codigoMora", "VALORDIA"}, {"data", wj::TextoIso(t.DataMulta)}, {"valor", t.ValorMoraJuros}, {"taxa", 0}};
    } else if (k == 2) {
      m = v3 ? Json{{"codigo", "TAXAMENSAL"}, {"taxa", t.ValorMoraJuros}}
             : Json{{"codigoMora", "TAXAMENSAL"}, {"data", wj::TextoIso(t.DataMulta)}, {"taxa", t.ValorMoraJuros}, {"valor", 0}};
    } else if (k == 3 && !v3) {
      m = Json{{"codigoMora", "ISENTO"}, {"taxa", 0}, {"valor", 0}};
    }
    j["mora"] = m;
  }
  if (Tem(t.DataMulta)) {
    Json m = Json::object();
    if (t.PercentualMulta > 0 && t.MultaValorFixo)
      m = v3 ? Json{{"codigo", "VALORFIXO"}, {"valor", t.PercentualMulta}}
             : Json{{"codigoMulta", "VALORFIXO"}, {"data", wj::TextoIso(t.DataMulta)}, {"valor", t.PercentualMulta}, {"taxa", 0}};
    else if (t.PercentualMulta > 0)
      m = v3 ? Json{{"codigo", "PERCENTUAL"}, {"taxa", t.PercentualMulta}}
             : Json{{"codigoMulta", "PERCENTUAL"}, {"data", wj::TextoIso(t.DataMulta)}, {"taxa", t.PercentualMulta}, {"valor", 0}};
    else if (!v3)
      m = Json{{"codigoMulta", "NAOTEMMULTA"}, {"valor", 0}, {"taxa", 0}};
    j["multa"] = m;
  }
  const TSacado& s = t.Sacado;
  const std::string doc = wj::Digitos(s.CNPJCPF);
  j["pagador"] = {{"cpfCnpj", doc},
                  {"tipoPessoa", doc.size() == 11 ? "FISICA" : "JURIDICA"},
                  {"nome", s.NomeSacado},
                  {"endereco", s.Logradouro},
                  {"numero", s.Numero},
                  {"complemento", s.Complemento},
                  {"bairro", s.Bairro},
                  {"cep", wj::Digitos(s.CEP)},
                  {"cidade", s.Cidade},
                  {"uf", s.UF},
                  {"telefone", s.Fone.empty() ? "0" : s.Fone},
                  {"email", s.Email}};
  const TSacadoAvalista& a = s.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    const std::string d = wj::Digitos(a.CNPJCPF);
    j["beneficiarioFinal"] = {{"nome", a.NomeAvalista}, {"cpfCnpj", d}, {"tipoPessoa", d.size() == 11 ? "FISICA" : "JURIDICA"},
                              {"cep", a.CEP},           {"endereco", a.Logradouro}, {"bairro", a.Bairro},
                              {"cidade", a.Cidade},     {"uf", a.UF}};
  }
  return j.dump();
}

std::string TBoletoW_Inter_API::Filtro() const {
  const TBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
  const bool v3 = V3();
  const std::string aberto = v3 ? "A_RECEBER" : "EMABERTO,VENCIDO";
  const std::string vencido = v3 ? "ATRASADO" : "VENCIDO";
  const std::string pago = v3 ? "RECEBIDO" : "PAGO,CANCELADO";
  std::string q = "itensPorPagina=1000";
  if (f.indiceContinuidade > 0) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15Lg", f.indiceContinuidade);
    q += std::string("&paginaAtual=") + b;
  }
  auto grupo = [&](const char* por, const std::string& situacao, const TDataPeriodo& p, const char* ordem) {
    q += std::string("&filtrarDataPor=") + por + "&situacao=" + situacao + "&dataInicial=" + wj::TextoIso(p.DataInicio) +
         "&dataFinal=" + wj::TextoIso(p.DataFinal) + "&ordenarPor=" + ordem;
  };
  switch (f.indicadorSituacao) {
    case S::isbAberto:
      if (Tem(f.dataVencimento.DataInicio))
        grupo("VENCIMENTO", f.boletoVencido == TIndicadorBoletoVencido::ibvSim ? vencido : aberto, f.dataVencimento,
              "DATAVENCIMENTO");
      if (Tem(f.dataRegistro.DataInicio)) grupo("EMISSAO", aberto, f.dataRegistro, "DATASITUACAO");
      break;
    case S::isbBaixado: grupo("SITUACAO", pago, f.dataMovimento, "DATASITUACAO"); break;
    case S::isbCancelado: grupo("SITUACAO", "CANCELADO", f.dataMovimento, "DATASITUACAO"); break;
    case S::isbNenhum: break;
  }
  return q;
}

bool TBoletoW_Inter_API::Enviar() {
  bool ok = TBoletoWSREST::Enviar();
  TWebService& ws = FBoleto->Configuracoes().WebService;
  if (!V3() || ws.Operacao != TOperacao::tpInclui || !FTitulo) return ok;
  // Version 3 answers a registration with its request code only: the slip is read from its detail.
  const Json j = qv::text::JsonExternoOuDescartado<Json>(FRetornoWS);
  const std::string codigo = j.is_object() ? wj::Texto(j, "codigoSolicitacao") : std::string();
  if (codigo.empty()) return ok;
  FTitulo->NossoNumeroCorrespondente = codigo;
  ws.Operacao = TOperacao::tpConsultaDetalhe;
  try {
    GerarRemessa();
    ok = TBoletoWSREST::Enviar();
  } catch (...) {
    ws.Operacao = TOperacao::tpInclui;
    throw;
  }
  ws.Operacao = TOperacao::tpInclui;
  return ok;
}

namespace {

void LerMoraMultaDescontoV2(TBoletoTituloRet& t, const Json& e) {
  const Json& mora = wj::Objeto(e, "mora");
  const std::string cm = wj::Texto(mora, "codigoMora");
  if (cm == "TAXAMENSAL") {
    t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
    t.ValorMoraJuros = Valor(mora, "taxa");
    t.DataMoraJuros = Data(mora, "data");
  } else if (cm == "VALORDIA") {
    t.CodigoMoraJuros = TCodigoJuros::cjValorDia;
    t.ValorMoraJuros = Valor(mora, "valor");
    t.DataMoraJuros = Data(mora, "data");
  } else {
    t.CodigoMoraJuros = TCodigoJuros::cjIsento;
    t.ValorMoraJuros = Currency();
  }
  const Json& multa = wj::Objeto(e, "multa");
  const std::string cu = wj::Texto(multa, "codigoMulta");
  t.MultaValorFixo = cu == "VALORFIXO";
  if (cu == "PERCENTUAL" || cu == "VALORFIXO") {
    t.PercentualMulta = wj::Numero(multa, cu == "PERCENTUAL" ? "taxa" : "valor");
    t.DataMulta = Data(multa, "data");
    if (t.MultaValorFixo) t.ValorMulta = Currency::FromDouble(t.PercentualMulta);
  } else {
    t.PercentualMulta = 0;
    t.ValorMulta = Currency();
  }
  const Json& d = wj::Objeto(e, "desconto1");
  const std::string cd = wj::Texto(d, "codigoDesconto");
  if (cd == "VALORFIXODATAINFORMADA" || cd == "PERCENTUALDATAINFORMADA") {
    const bool fixo = cd == "VALORFIXODATAINFORMADA";
    t.ValorDesconto = Valor(d, fixo ? "valor" : "taxa");
    t.CodigoDesconto = fixo ? TCodigoDesconto::cdValorFixo : TCodigoDesconto::cdPercentual;
    t.DataDesconto = Data(d, "data");
  } else {
    t.ValorDesconto = Currency();
    t.CodigoDesconto = TCodigoDesconto::cdSemDesconto;
  }
}

// The slip's identification into the answer and its title alike.
void Identificacao(TBoletoDadosRet& d, const Json& o) {
  d.IDBoleto.CodBarras = d.TituloRet.CodBarras = wj::Texto(o, "codigoBarras");
  d.IDBoleto.LinhaDig = d.TituloRet.LinhaDig = wj::Texto(o, "linhaDigitavel");
  d.IDBoleto.NossoNum = d.TituloRet.NossoNumero = wj::Texto(o, "nossoNumero");
}

void LerV2(TBoletoRetornoWS& r, const Json& e, bool lista) {
  TBoletoTituloRet& t = r.DadosRet.TituloRet;
  Identificacao(r.DadosRet, e);
  r.indicadorContinuidade = lista ? r.indicadorContinuidade : false;
  t.Vencimento = Data(e, "dataVencimento");
  t.ValorDocumento = Valor(e, "valorNominal");
  t.ValorAtual = wj::Numero(e, "valorNominal");
  t.ValorPago = Valor(e, "valorTotalRecebimento");
  if (!lista) t.ValorRecebido = t.ValorPago;
  LerMoraMultaDescontoV2(t, e);
  t.SeuNumero = wj::Texto(e, "seuNumero");
  t.DataRegistro = Data(e, "dataEmissao");
  t.EstadoTituloCobranca = wj::Texto(e, "situacao");
  t.DataMovimento = t.DataCredito = Data(e, "dataHoraSituacao");
  const Json& p = wj::Objeto(e, "pagador");
  if (!p.empty()) wj::LerPagador(p, t.Sacado, {"nome", "cidade", "uf", "bairro", "cep", "numero", "logradouro", "cpfCnpj"});
  const std::string s = qv::text::Maiusculas(t.EstadoTituloCobranca);
  if (lista && (s == "CANCELADO" || s == "EXPIRADO" || s == "PAGO")) {
    if (s != "PAGO") t.ValorPago = t.ValorDocumento;
    t.DataBaixa = t.DataMovimento;
  }
}

void LerV3(TBoletoRetornoWS& r, TTitulo* titulo, const Json& j) {
  TBoletoDadosRet& d = r.DadosRet;
  TBoletoTituloRet& t = d.TituloRet;
  const Json& boleto = wj::Objeto(j, "boleto");
  if (!boleto.empty()) {
    d.IDBoleto.CodBarras = wj::Texto(boleto, "codigoBarras");
    d.IDBoleto.LinhaDig = wj::Texto(boleto, "linhaDigitavel");
    d.IDBoleto.NossoNum = wj::Texto(boleto, "nossoNumero");
    r.indicadorContinuidade = false;
    if (!d.IDBoleto.IDBoleto.empty()) t.NossoNumeroCorrespondente = d.IDBoleto.IDBoleto;
  }
  const Json& pix = wj::Objeto(j, "pix");
  if (!pix.empty()) {
    t.TxId = wj::Texto(pix, "txid");
    t.EMV = wj::Texto(pix, "pixCopiaECola");
  }
  t.NossoNumero = d.IDBoleto.NossoNum;
  t.CodBarras = d.IDBoleto.CodBarras;
  t.LinhaDig = d.IDBoleto.LinhaDig;
  const Json& c = wj::Objeto(j, "cobranca");
  if (!c.empty()) {
    t.NossoNumeroCorrespondente = wj::Texto(c, "codigoSolicitacao");
    if (titulo) titulo->NossoNumeroCorrespondente = t.NossoNumeroCorrespondente;
    t.SeuNumero = wj::Texto(c, "seuNumero");
    t.Vencimento = Data(c, "dataVencimento");
    t.DataDocumento = t.DataRegistro = Data(c, "dataEmissao");
    t.ValorDocumento = Valor(c, "valorNominal");
    t.ValorAtual = wj::Numero(c, "valorNominal");
    t.ValorPago = t.ValorRecebido = Valor(c, "valorTotalRecebimento");
    t.DataMovimento = t.DataCredito = Data(c, "dataSituacao");
    const Json& p = wj::Objeto(c, "pagador");
    if (!p.empty()) wj::LerPagador(p, t.Sacado, {"nome", "cidade", "uf", "bairro", "cep", "numero", "endereco", "cpfCnpj"});
    t.EstadoTituloCobranca = wj::Texto(c, "situacao");
    const std::string& s = t.EstadoTituloCobranca;
    if (s == "CANCELADO" || s == "EXPIRADO" || s == "PAGO" || s == "MARCADO_RECEBIDO" || s == "RECEBIDO")
      t.DataBaixa = t.DataMovimento;
  }
  const Json& mora = wj::Objeto(j, "mora");
  const std::string cm = wj::Texto(mora, "codigo");
  t.CodigoMoraJuros = cm == "TAXAMENSAL" ? TCodigoJuros::cjTaxaMensal
                      : cm == "VALORDIA" ? TCodigoJuros::cjValorDia
                                         : TCodigoJuros::cjIsento;
  t.ValorMoraJuros = cm == "TAXAMENSAL" ? Valor(mora, "taxa") : cm == "VALORDIA" ? Valor(mora, "valor") : Currency();
  const Json& multa = wj::Objeto(j, "multa");
  const std::string cu = wj::Texto(multa, "codigo");
  t.MultaValorFixo = cu == "VALORFIXO";
  t.PercentualMulta = cu == "PERCENTUAL" || cu == "VALORFIXO" ? wj::Numero(multa, "valor") : 0;
  t.ValorMulta = t.MultaValorFixo ? Currency::FromDouble(t.PercentualMulta) : Currency();
  const Json& desc = wj::Objeto(j, "descontos");
  const std::string cd = wj::Texto(desc, "codigo");
  t.ValorDesconto = cd == "VALORFIXODATAINFORMADA" || cd == "PERCENTUALDATAINFORMADA" ? Valor(desc, "taxa") : Currency();
  t.CodigoDesconto = cd == "VALORFIXODATAINFORMADA"    ? TCodigoDesconto::cdValorFixo
                     : cd == "PERCENTUALDATAINFORMADA" ? TCodigoDesconto::cdPercentual
                                                       : TCodigoDesconto::cdSemDesconto;
}

// A refusal: its "codigo" and every "violacoes" item.
bool Rejeicoes(TBoletoRetornoWS& r, const Json& j) {
  const std::size_t antes = r.ListaRejeicao().size();
  if (!wj::Texto(j, "codigo").empty()) wj::Rejeitar(r, j, "codigo", "parametro", "mensagem");
  wj::RejeitarViolacoes(r, j);
  return r.ListaRejeicao().size() != antes;
}

}  // namespace

bool TRetornoEnvio_Inter_API::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  if (qv::text::Apara(FRetWS).empty()) return true;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  r.JSON = j.dump();
  try {
    if (HTTPResultCode >= 400 && Rejeicoes(r, j)) return true;
    auto& lista = FMotorBoleto.ListadeBoletos();
    TTitulo* titulo = nullptr;
    for (auto& t : lista)
      if (&t->RetornoWeb == &r) titulo = t.get();
    if (Pix(FMotorBoleto)) {
      if (op == TOperacao::tpInclui && !wj::Texto(j, "codigoSolicitacao").empty()) {
        const std::string c = wj::Texto(j, "codigoSolicitacao");
        if (titulo) titulo->NossoNumeroCorrespondente = c;
        r.DadosRet.IDBoleto.IDBoleto = c;
        return true;
      }
      if (op == TOperacao::tpInclui || op == TOperacao::tpConsultaDetalhe) LerV3(r, titulo, j);
      return true;
    }
    if (op == TOperacao::tpInclui) {
      Identificacao(r.DadosRet, j);
      r.DadosRet.TituloRet.SeuNumero = wj::Texto(j, "seuNumero");
    } else if (op == TOperacao::tpConsultaDetalhe) {
      LerV2(r, j, false);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetornoEnvio_Inter_API::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  if (qv::text::Apara(FRetWS).empty()) return true;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  if ((HTTPResultCode == 400 || HTTPResultCode == 404) && !wj::Texto(j, "codigo").empty()) {
    wj::Rejeitar(primeiro, j, "codigo", "parametro", "mensagem");
    return true;
  }
  primeiro.JSON = FRetWS;
  const bool v3 = Pix(FMotorBoleto);
  const bool ultima = j.is_object() && j.contains(v3 ? "ultimaPagina" : "last") && j.at(v3 ? "ultimaPagina" : "last").is_boolean() &&
                      j.at(v3 ? "ultimaPagina" : "last").get<bool>();
  primeiro.indicadorContinuidade = !ultima;
  primeiro.proximoIndice =
      ultima ? 0 : static_cast<int>(FMotorBoleto.Configuracoes().WebService.Filtro.indiceContinuidade) + 1;
  try {
    for (const Json& e : wj::Lista(j, v3 ? "cobrancas" : "content")) {
      TBoletoRetornoWS& r = lista.Proximo();
      if (!v3) {
        LerV2(r, e, true);
        continue;
      }
      TBoletoTituloRet& t = r.DadosRet.TituloRet;
      const Json& c = wj::Objeto(e, "cobranca");
      if (!c.empty()) {
        t.NossoNumeroCorrespondente = wj::Texto(c, "codigoSolicitacao");
        t.ValorDocumento = Valor(c, "valorNominal");
        t.ValorAtual = wj::Numero(c, "valorNominal");
        t.ValorPago = Valor(c, "valorTotalRecebido");
        t.Vencimento = Data(c, "dataVencimento");
        t.SeuNumero = wj::Texto(c, "seuNumero");
        t.DataRegistro = Data(c, "dataEmissao");
        t.EstadoTituloCobranca = wj::Texto(c, "situacao");
        t.DataMovimento = t.DataCredito = Data(c, "dataSituacao");
        const std::string& s = t.EstadoTituloCobranca;
        if (s == "PAGO" || s == "RECEBIDO") {
          t.CodigoEstadoTituloCobranca = wj::Texto(c, "origemRecebimento");
          t.ValorPago = t.ValorDocumento;
          t.ValorRecebido = Valor(c, "valorTotalRecebimento");
          t.DataBaixa = t.DataMovimento;
        } else if (s == "CANCELADO" || s == "EXPIRADO") {
          t.DataBaixa = t.DataMovimento;
        }
        const Json& p = wj::Objeto(c, "pagador");
        t.Sacado.NomeSacado = wj::Texto(p, "nome");
        t.Sacado.CNPJCPF = wj::Texto(p, "cpfCnpj");
      }
      Identificacao(r.DadosRet, wj::Objeto(e, "boleto"));
      const Json& pix = wj::Objeto(e, "pix");
      t.EMV = wj::Texto(pix, "pixCopiaECola");
      t.TxId = wj::Texto(pix, "txid");
    }
    return true;
  } catch (const std::exception&) {
    if (v3) throw;
    return false;
  }
}

}  // namespace qv::boleto
