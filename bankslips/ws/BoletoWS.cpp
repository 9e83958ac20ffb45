#include "bankslips/ws/BoletoWS.h"

#include "bankslips/Banco.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWBancoBrasil.h"
#include "bankslips/ws/BoletoWBancoBrasilAPI.h"
#include "bankslips/ws/BoletoWBancoob.h"
#include "bankslips/ws/BoletoWCaixa.h"
#include "bankslips/ws/BoletoWCredisis.h"
#include "bankslips/ws/BoletoWInterAPI.h"
#include "bankslips/ws/BoletoWItau.h"
#include "bankslips/ws/BoletoWItauAPI.h"
#include "bankslips/ws/BoletoWPenseBank.h"
#include "bankslips/ws/BoletoWSafra.h"
#include "bankslips/ws/BoletoWSantander.h"
#include "bankslips/ws/BoletoWSantanderAPI.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "bankslips/ws/BoletoWSicredi.h"
#include "platform/text/Texto.h"

#include <filesystem>

namespace qv::boleto {

namespace fs = std::filesystem;

namespace {

template <class Envio>
std::unique_ptr<TBoletoWSClass> CriarEnvio(TBoletoWS& ws) {
  return std::make_unique<Envio>(ws);
}
template <class Retorno>
std::unique_ptr<TRetornoEnvioClass> CriarRetorno(TMotorBoleto& boleto) {
  return std::make_unique<Retorno>(boleto);
}
template <class Envio, class Retorno>
constexpr TLinhaParWS Par(TTipoCobranca tipo, const char* versao = nullptr) {
  return {tipo, versao, CriarEnvio<Envio>, CriarRetorno<Retorno>};
}

// A kind with a version row before its catch-all row: the first match wins.
const TLinhaParWS kPares[] = {
    Par<TBoletoW_BancoBrasil_API, TRetornoEnvio_BancoBrasil_API>(TTipoCobranca::cobBancoDoBrasilAPI),
    Par<TBoletoW_Bancoob, TRetornoEnvio_Bancoob>(TTipoCobranca::cobBancoob),
    Par<TBoletoW_Caixa, TRetornoEnvio_Caixa>(TTipoCobranca::cobCaixaEconomica),
    Par<TBoletoW_Credisis, TRetornoEnvio_Credisis>(TTipoCobranca::cobCrediSIS),
    Par<TBoletoW_Inter_API, TRetornoEnvio_Inter_API>(TTipoCobranca::cobBancoInter),
    Par<TBoletoW_Itau_API, TRetornoEnvio_Itau_API>(TTipoCobranca::cobItau, "V2"),
    Par<TBoletoW_Itau, TRetornoEnvio_Itau>(TTipoCobranca::cobItau),
    Par<TBoletoW_Safra, TRetornoEnvio_Safra>(TTipoCobranca::cobBancoSafra),
    Par<TBoletoW_PenseBank_API, TRetornoEnvio_PenseBank_API>(TTipoCobranca::cobPenseBankAPI),
    Par<TBoletoW_Santander_API, TRetornoEnvio_Santander_API>(TTipoCobranca::cobSantander, "V1"),
    Par<TBoletoW_Santander, TRetornoEnvio_Santander>(TTipoCobranca::cobSantander),
    Par<TBoletoW_Sicredi_APIV2, TRetornoEnvio_Sicredi_APIV2>(TTipoCobranca::cobSicred, "V2"),
    Par<TBoletoW_Sicredi_APIECOMM, TRetornoEnvio_Sicredi_APIECOMM>(TTipoCobranca::cobSicred),
    Par<TBoletoW_BancoBrasil, TRetornoEnvio_BancoBrasil>(TTipoCobranca::cobBancoDoBrasilWS),
};

}  // namespace

std::span<const TLinhaParWS> ParesWS() { return kPares; }

TBoletoWS::TBoletoWS(TMotorBoleto& ABoleto, std::span<const TLinhaParWS> pares) : fBoleto(ABoleto), fPares(pares) {
  TArquivos& a = fBoleto.Configuracoes().Arquivos;
  std::error_code ec;
  if (a.LogNivel != TNivelLog::logNenhum && !a.PathGravarRegistro.empty() && !fs::is_directory(a.PathGravarRegistro, ec))
    fs::create_directories(a.PathGravarRegistro, ec);
  if (a.NomeArquivoLog.empty()) a.NomeArquivoLog = "ArqBoletoWS.log";
  fArqLOG = ArquivoLogWS(fBoleto);
  fBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
  fRetornoBanco = std::make_unique<TRetornoEnvioClass>(fBoleto);
}

TBoletoWS::~TBoletoWS() = default;

void TBoletoWS::SelecionarPar() {
  const TTipoCobranca tipo = fBoleto.Banco().TipoCobranca();
  if (fTemPar && fBanco == tipo) return;
  fBoletoWSClass.reset();
  fRetornoBanco.reset();
  const std::string versao = qv::text::Maiusculas(fBoleto.Configuracoes().WebService.VersaoDF);
  for (const TLinhaParWS& par : fPares) {
    if (par.tipo != tipo || (par.versao && versao != par.versao)) continue;
    fBoletoWSClass = par.criarEnvio(*this);
    fRetornoBanco = par.criarRetorno(fBoleto);
    break;
  }
  if (!fBoletoWSClass) {
    fBoletoWSClass = std::make_unique<TBoletoWSClass>(*this);
    fRetornoBanco = std::make_unique<TRetornoEnvioClass>(fBoleto);
  }
  fBoletoWSClass->FBoleto = &fBoleto;
  fBanco = tipo;
  fTemPar = true;
}

bool TBoletoWS::Enviar() {
  SelecionarPar();
  TBoletoWSClass& envio = *fBoletoWSClass;
  TRetornoEnvioClass& retorno = *fRetornoBanco;
  try {
    auto& lista = fBoleto.ListadeBoletos();
    if (lista.empty()) {
      if (fBoleto.Configuracoes().WebService.Operacao != TOperacao::tpConsulta) return false;
      envio.FTitulo = nullptr;
      envio.GerarRemessa();
      const bool ok = envio.Enviar();
      fRetornoWS = envio.FRetornoWS;
      retorno.FRetWS = envio.FRetornoWS;
      retorno.RetornoEnvio(0);
      return ok;
    }
    // Every title goes, whatever the one before it answered; the run succeeded only if each did.
    bool todos = true;
    for (std::size_t i = 0; i < lista.size(); ++i) {
      envio.FTitulo = lista[i].get();
      const std::string requisicao = envio.GerarRemessa();
      const bool ok = envio.Enviar();
      todos = todos && ok;
      fRetornoWS = envio.FRetornoWS;
      retorno.FRetWS = envio.FRetornoWS;
      retorno.FEnvWS = requisicao;
      retorno.RetornoEnvio(static_cast<int>(i));
    }
    return todos;
  } catch (const EBoletoException& e) {
    if (retorno.CodRetorno == 0 && qv::text::Apara(retorno.Msg).empty())
      DoLog(std::string("Falha Envio: ") + e.what());
    else
      DoLog("Erro Envio: " + std::to_string(retorno.CodRetorno) + "\r\n" + retorno.Msg + "\r\n" + e.what());
    throw;
  }
}

}  // namespace qv::boleto
