// Fuzz target of the answers of the outside services the program reads as JSON, one answer per input, the
// first byte picking the reader: the loyalty programme's lists and settings, the Pix provider's QR code,
// transaction, login, kind lists, refusal message and transfer, the CNPJ look-up, the postcode look-up, the
// day's dollar rate and a bank's OAuth token endpoint (a success and a refusal). Reporting a bad answer is
// the reader's right (an exception, false, an empty result); crashing, reading out of bounds, overflowing or
// leaking is not.
#include "bankslips/MotorBoleto.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "bankslips/ws/OAuth.h"
#include "core/net/Cep.h"
#include "core/net/CotacaoMoeda.h"
#include "finance/receber/TovanelModelos.h"
#include "finance/receber/TovanelServicePix.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"
#include "integrations/fidelidade/ClienteFidelidade.h"
#include "registers/PesquisaDadosCnpjReceita.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

namespace fid = qv::fidelidade::cliente;
using qv::finance::TTovanelQrCode;
using qv::finance::TTovanelToken;
using qv::finance::TTovanelTransacao;

// A bank client's token, set up once; each answer replaces what the last one left.
qv::boleto::TOAuth& Token() {
  static qv::boleto::THTTPSend http;
  static qv::boleto::TMotorBoleto boletos;
  static qv::boleto::TOAuth oauth(http, boletos);
  return oauth;
}

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) { fid::TResultadoConsultaSaldoPontos::FromJson(t); },
    [](const std::string& t) { fid::TResultadoConsultaMovimentos::FromJson(t); },
    [](const std::string& t) { fid::TResultadoConsultaProdutos::FromJson(t); },
    [](const std::string& t) { fid::ConfiguracaoDeJson(t); },
    [](const std::string& t) { TTovanelQrCode::FromJson(t); },
    [](const std::string& t) { TTovanelTransacao::FromJson(t).ToJsonString(); },
    [](const std::string& t) { TTovanelToken::FromJson(t).IsValid(); },
    [](const std::string& t) { qv::finance::ListaTiposDeJson(t); },
    [](const std::string& t) { qv::finance::TTovanelServicePix::TraduzMensagemDevolucao(t); },
    [](const std::string& t) { qv::finance::TTransferenciaBancariaTovanel::FromJson(t).ToJson(); },
    [](const std::string& t) {
      qv::registers::TDadosGeraisCnpj d;
      qv::registers::DadosReceitaDaResposta(t, d);
    },
    [](const std::string& t) {
      bool invalida = false;
      qv::core::EnderecosDaResposta(t, invalida);
    },
    [](const std::string& t) { qv::core::CotacaoDolarDaResposta(t); },
    [](const std::string& t) { Token().ProcessarResposta(200, t); },
    [](const std::string& t) { Token().ProcessarResposta(401, t); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
