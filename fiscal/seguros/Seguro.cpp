/*
 * Carries out the exchange shared by the insurer clients. A client builds its address, body and
 * headers and hands them to Executa, which sends them, keeps the answer in `resposta_` and raises
 * on a transport failure; the client then passes the text to GravaLog before judging it. An HTTP
 * error status is not a failure here: it comes back as an ordinary answer, and each client decides
 * what it means.
 */
#include "fiscal/seguros/Seguro.h"

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/net/Configuracao.h"
#include "platform/data/DateTime.h"
#include "platform/http/Segredos.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace qv::seguros {

namespace detail_seguro {

const char* Falha(qv::platform::HttpFailure f) { return qv::platform::failureTextPt(f); }

}  // namespace detail_seguro

// Takes a copy of the settings at the moment of the call, so a client keeps the addresses it was
// created with. `caFile` is not filled here and stays empty.
EnderecosSeguros EnderecosSeguros::DaConfiguracao() {
  const auto c = qv::core::ConfiguracaoRedeAtual();
  EnderecosSeguros e;
  e.atm = c.seguroAtmUrl;
  e.fairfax = c.seguroFairfaxUrl;
  e.fairfaxHomologacao = c.seguroFairfaxUrlHomologacao;
  e.porto = c.seguroPortoUrl;
  e.senig = c.seguroSenigUrl;
  e.cnpjEmpresaTeste = c.seguroTesteCnpj;
  e.tempoLimite = c.seguroTempoLimite;
  return e;
}

TSeguro::TSeguro(EnderecosSeguros enderecos) : enderecos_(std::move(enderecos)) {}
TSeguro::~TSeguro() = default;

// The reference returned is to `resposta_`, which the next call on the same client overwrites. A
// client that logs in first must copy what it needs out of the login answer before sending the
// second request.
const qv::platform::HttpResponse& TSeguro::Executa(std::string_view seguradora, const std::string& url,
                                                   std::string corpo, qv::platform::HttpHeaders cabecalhos,
                                                   const char* metodo) {
  // An address without a scheme is refused before anything is sent, so a missing setting is told
  // as such and not as a connection error.
  if (url.empty() || url.find("://") == std::string::npos)
    throw qv::core::AppError("Endereço do serviço da seguradora " + std::string(seguradora) + " não configurado.");
  qv::platform::HttpRequest req;
  req.method = metodo;
  req.url = url;
  req.body = std::move(corpo);
  req.headers = std::move(cabecalhos);
  req.timeoutMs = enderecos_.tempoLimite;
  // Connecting gets at most 30 seconds of the whole limit: with 60000 it is 30000, with 5000 it
  // stays 5000.
  req.connectTimeoutMs = std::min<long>(enderecos_.tempoLimite, 30000);
  req.caFile = enderecos_.caFile;
  resposta_ = qv::platform::httpPerform(req);
  if (resposta_.failure != qv::platform::HttpFailure::None) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           "Seguro " + std::string(seguradora) + ": " + url + ": " + resposta_.error);
    throw qv::core::AppError("Seguro: " + std::string(seguradora) + "\r\nNão foi possível comunicar com a seguradora: " +
                             detail_seguro::Falha(resposta_.failure) + ".");
  }
  return resposta_;
}

std::string TSeguro::GravaLog(std::string_view pasta, std::string_view inicio, std::string_view texto,
                              std::string_view extensao) {
  const auto dir = qv::os::InstallRoot::Caminho() / "Seguros" / std::string(pasta);
  std::error_code ec;
  // With `ec` given, a folder that cannot be created does not raise here.
  std::filesystem::create_directories(dir, ec);
  // The access key comes from the caller's record; keep it to a plain file name.
  const std::string nome = qv::text::NomeArquivoSeguro(std::string(inicio) + CarimboLog());
  // Two exchanges within one second keep both answers.
  auto arquivo = dir / (nome + std::string(extensao));
  // If the stamped name is taken, the next tries end in "_2", then "_3", until one is free. An
  // error while looking counts as not existing, which ends the loop.
  for (int n = 2; std::filesystem::exists(arquivo, ec); ++n)
    arquivo = dir / (nome + "_" + std::to_string(n) + std::string(extensao));
  // The exchange already happened: a log that cannot be written is told in the program's log and
  // does not undo it.
  if (!qv::text::GravaInteiro(arquivo, texto)) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           "Seguro: não foi possível gravar o registro " + arquivo.string());
    return {};
  }
  return arquivo.string();
}

std::string TextoStatus(long status) { return qv::platform::TextoStatus(status); }

std::string CarimboLog() { return qv::data::DateTime::Agora().CarimboArquivo(); }

std::string MascaraSegredos(std::string_view texto) { return qv::platform::MascaraSegredos(texto); }

}  // namespace qv::seguros
