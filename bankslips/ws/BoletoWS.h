#pragma once
// The dispatcher of the banks' web services: it picks the request builder and answer reader of the
// component's charge kind (and interface version), sends one request per title (or one list query), hands
// each answer to the reader and logs the failures. It lives for one Enviar of the component.

#include <memory>
#include <span>
#include <string>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

class TBoletoWS;
class TBoletoWSClass;
class TMotorBoleto;
class TRetornoEnvioClass;

// One pair of the table: the charge kind, the interface version it asks for (null: any) and how to make it.
struct TLinhaParWS {
  TTipoCobranca tipo;
  const char* versao;
  std::unique_ptr<TBoletoWSClass> (*criarEnvio)(TBoletoWS& ws);
  std::unique_ptr<TRetornoEnvioClass> (*criarRetorno)(TMotorBoleto& boleto);
};

// The pairs of the bank clients built so far; the kinds not in it get the bases, which refuse.
std::span<const TLinhaParWS> ParesWS();

class TBoletoWS {
 public:
  explicit TBoletoWS(TMotorBoleto& ABoleto, std::span<const TLinhaParWS> pares = ParesWS());
  ~TBoletoWS();
  TBoletoWS(const TBoletoWS&) = delete;
  TBoletoWS& operator=(const TBoletoWS&) = delete;

  // True only when every send succeeded.
  bool Enviar();
  void DoLog(const std::string& texto);

  TMotorBoleto& Boleto() const { return fBoleto; }
  TRetornoEnvioClass& RetornoBanco() const { return *fRetornoBanco; }
  TBoletoWSClass& BoletoWSClass() const { return *fBoletoWSClass; }
  const std::string& RetornoWS() const { return fRetornoWS; }
  const std::string& ArqLOG() const { return fArqLOG; }

 private:
  void SelecionarPar();

  TMotorBoleto& fBoleto;
  std::span<const TLinhaParWS> fPares;
  bool fTemPar = false;
  TTipoCobranca fBanco = TTipoCobranca::cobNenhum;
  std::unique_ptr<TBoletoWSClass> fBoletoWSClass;
  std::unique_ptr<TRetornoEnvioClass> fRetornoBanco;
  std::string fRetornoWS;
  std::string fArqLOG;
};

// The web-service log file of the component's settings: the file name (default "ArqBoletoWS.log") inside
// PathGravarRegistro when that folder exists, inside the install root's Log folder when none is set, else the
// file name itself.
std::string ArquivoLogWS(const TMotorBoleto& boleto);
// One line "dd/mm/yy hh:nn:ss:zzz - text" in Windows-1252 and CR LF, credentials masked, when the settings'
// handler took it or the level asks for a log. Failures to write are ignored.
void GravarLogWS(TMotorBoleto& boleto, const std::string& texto);
// The text as the log keeps it: secret header lines, form parameters, JSON members and the <token> element
// masked.
std::string MascararLogWS(const std::string& texto);

}  // namespace qv::boleto
