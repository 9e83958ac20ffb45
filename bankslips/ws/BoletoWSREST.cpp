#include "bankslips/ws/BoletoWSREST.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/OAuth.h"
#include "platform/http/Descompactar.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <stdexcept>

namespace qv::boleto {

TBoletoWSREST::TBoletoWSREST(TBoletoWS& ABoletoWS) : TBoletoWSClass(ABoletoWS) { FTipoRegistro = "json"; }

void TBoletoWSREST::DefinirAuthorization() { NaoImplementado("Authorization"); }
void TBoletoWSREST::DefinirURL() { NaoImplementado("DefinirURL"); }
void TBoletoWSREST::GerarHeader() { NaoImplementado("GerarHeader"); }
void TBoletoWSREST::GerarDados() { NaoImplementado("GerarDados"); }

void TBoletoWSREST::DefinirContentType() {
  if (FPContentType.empty()) FPContentType = "text/xml; charset=utf-8";
}

bool TBoletoWSREST::Nivel(TNivelLog minimo) const {
  return static_cast<int>(FBoleto->Configuracoes().Arquivos.LogNivel) >= static_cast<int>(minimo);
}

void TBoletoWSREST::DoLog(const std::string& texto) { FBoletoWS.DoLog(texto); }

std::string TBoletoWSREST::GerarRemessa() {
  FHTTPSend.Headers.clear();
  GerarHeader();
  GerarDados();
  return FPDadosMsg;
}

void TBoletoWSREST::DefinirCertificado() {
  AplicarCertificado(*FBoleto, FHTTPSend.Certificado);
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  FHTTPSend.Proxy.host = ws.ProxyHost();
  FHTTPSend.Proxy.port = qv::text::LeDigitos<int>(ws.ProxyPort()).value_or(0);
  FHTTPSend.Proxy.user = ws.ProxyUser();
  FHTTPSend.Proxy.password = ws.ProxyPass();
  if (ws.TimeOut() != 0) FHTTPSend.Timeout = ws.TimeOut();
}

std::string TBoletoWSREST::GerarTokenAutenticacao() {
  if (!FOAuth) return {};
  if (Nivel(TNivelLog::logSimples)) DoLog("Autenticando Token... ");
  DefinirParamOAuth();
  FOAuth->ParamsOAuth = FParamsOAuth;
  if (FOAuth->GerarToken()) return FOAuth->Token();
  if (Nivel(TNivelLog::logSimples)) DoLog("Erro ao gerar token de Autenticação: " + FOAuth->ErroComunicacao());
  return {};
}

void TBoletoWSREST::DefinirParamOAuth() {
  DefinirCertificado();
  FParamsOAuth = "grant_type=" + FOAuth->GrantType() + "&scope=" + FOAuth->Scope();
}

void TBoletoWSREST::Executar() {
  FHTTPSend.Headers.clear();
  if (!FPAccept.empty()) FHTTPSend.Headers.push_back("Accept: " + FPAccept);
  for (const std::string* linha : {&FPAuthorization, &FPKeyUser, &FPIdentificador})
    if (!linha->empty()) FHTTPSend.Headers.push_back(*linha);
  for (const std::string& linha : FPHeaders) FHTTPSend.Headers.push_back(linha);
  FHTTPSend.MimeType = FPContentType;
  FHTTPSend.Document = FPDadosMsg;
  const std::string metodo = MetodoHTTPToStr(FMetodoHTTP);
  if (Nivel(TNivelLog::logSimples)) DoLog("URL: [" + metodo + "] " + FPURL);
  if (Nivel(TNivelLog::logParanoico)) {
    std::string h = "Header:";
    for (const std::string& l : FHTTPSend.Headers) h += "\r\n" + l;
    DoLog(h);
  }
  FHTTPSend.HTTPMethod(metodo, FPURL);
  std::string resposta;
  try {
    resposta = qv::platform::DescompactarSeCompactado(FHTTPSend.Response, kLimiteResposta);
  } catch (const qv::platform::EDescompactadoGrande&) {
    // Past the cap nothing of it is kept: a bomb must not become the answer text either.
    throw EBoletoWSException("Resposta do banco excede o limite de " + std::to_string(kLimiteResposta) + " bytes");
  } catch (const std::exception&) {
    resposta = FHTTPSend.Response;
  }
  FRetornoWS = qv::text::Utf8Valido(resposta) ? resposta : qv::text::Latin1ParaUtf8(resposta);
  TRetornoEnvioClass& r = FBoletoWS.RetornoBanco();
  r.CodRetorno = FHTTPSend.SocketError;
  r.Msg = std::string(qv::text::Apara("HTTP_Code=" + std::to_string(FHTTPSend.ResultCode) + " " +
                                      FHTTPSend.ResultString + " " + FRetornoWS));
  r.HTTPResultCode = FHTTPSend.ResultCode;
}

bool TBoletoWSREST::Enviar() {
  TRetornoEnvioClass& r = FBoletoWS.RetornoBanco();
  r.CodRetorno = 0;
  r.Msg.clear();
  DefinirAuthorization();
  DefinirURL();
  DefinirContentType();
  DefinirCertificado();
  if (Nivel(TNivelLog::logSimples)) {
    DoLog("Comando Enviar: " + ClassName());
    DoLog("Comando Enviar: " + FPDadosMsg);
  }
  auto registra = [&](bool ok) {
    if (Nivel(TNivelLog::logSimples)) {
      DoLog("Retorno Envio: " + ClassName());
      DoLog("Código do Envio: " + std::to_string(r.HTTPResultCode) + " " + FHTTPSend.Protocol + " " +
            FHTTPSend.ResultString);
    }
    if (Nivel(TNivelLog::logParanoico)) {
      if (ok)
        DoLog("Retorno Envio: " + FRetornoWS);
      else
        DoLog("Retorno Envio: " + (r.CodRetorno > 0 ? "\r\nErrorCode=" + std::to_string(r.CodRetorno) : std::string()) +
              "\r\nResult=" + FRetornoWS);
      std::string extra = "Cookies:";
      for (const auto& c : FHTTPSend.Cookies) extra += "\r\n" + c;
      const TWebService& ws = FBoleto->Configuracoes().WebService;
      extra += "\r\n" + ws.ArquivoCRT + "\r\n" + ws.ArquivoKEY + "\r\nHeader:";
      for (const auto& h : FHTTPSend.ResponseHeaders) extra += "\r\n" + h;
      DoLog(extra);
    }
  };
  try {
    Executar();
  } catch (...) {
    registra(false);
    throw;
  }
  const bool ok = r.HTTPResultCode >= 200 && r.HTTPResultCode <= 207;
  registra(ok);
  return ok;
}

TBoletoWSRESTJson::TBoletoWSRESTJson(TBoletoWS& ABoletoWS) : TBoletoWSREST(ABoletoWS) { FPAccept = "application/json"; }

void TBoletoWSRESTJson::DefinirContentType() { FPContentType = "application/json"; }

void TBoletoWSRESTJson::GerarHeader() {
  DefinirContentType();
  if (FTitulo) FPKeyUser.clear();
}

void TBoletoWSRESTJson::DefinirAuthorization() {
  FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao();
}

bool TRetornoEnvioREST::RetornoEnvio(int AIndex) {
  auto& lista = FMotorBoleto.ListadeBoletos();
  if (lista.empty() || FMotorBoleto.Configuracoes().WebService.Operacao == TOperacao::tpConsulta)
    return LerListaRetorno();
  TTitulo& t = *lista.at(static_cast<std::size_t>(AIndex));
  const bool ok = LerRetorno(t.RetornoWeb);
  t.QrCode();  // the title takes its Pix data from the answer while it has none of its own
  return ok;
}

}  // namespace qv::boleto
