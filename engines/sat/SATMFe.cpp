/*
 * Carries out SAT commands through the integrator client. A command becomes a method name and a
 * list of named parameters, which Enviar loads into the client and sends. Codes and passwords are
 * first put in FSegredos, which the log handler masks and Enviar empties once the request ends.
 * Payment operations take another path: Pagamento opens the owner's command frame, runs the
 * client's typed call and closes the frame with the answer's XML. The constructor takes over two
 * client events and the destructor restores them.
 */
#include "engines/sat/SATMFe.h"

#include "engines/core/comp/Integrador.h"
#include "engines/core/comp/VFPe.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace sat {

namespace {

// Fixed length, so a masked line does not show how long the secret was.
const char kMascaraMFe[] = "******";

}  // namespace

TSATMFe_integrador_XML::TSATMFe_integrador_XML(TDonoSAT& AOwner)
    : TSATClass(AOwner), FIntegrador(AOwner.Integrador()) {
  // Thrown before any event is touched: the destructor does not run for an object whose
  // constructor failed, so nothing could be restored.
  if (!FIntegrador) throw ESATErro("Componente Integrador não atribuído a MotorSAT");
  // Saved before the assignments below overwrite them. The new handlers capture this object, so
  // they must not stay installed after it is destroyed.
  FOnGetNumeroSessaoAntes = FIntegrador->OnGetNumeroSessao;
  FOnGravarLogAntes = FIntegrador->OnGravarLog;
  FIntegrador->OnGetNumeroSessao = [this](int& n) { n = FOwner.numeroSessao(); };
  FIntegrador->OnGravarLog = [this](const std::string& linha, bool& tratado) {
    std::string l = linha;
    // Works on a copy, as the line is const. With "12345678" in FSegredos,
    // "codigoDeAtivacao=12345678" is logged as "codigoDeAtivacao=******".
    for (const auto& s : FSegredos) qv::text::TrocaTodos(l, s, kMascaraMFe);
    FOwner.DoLog(l);
    tratado = true;
  };
}

TSATMFe_integrador_XML::~TSATMFe_integrador_XML() {
  // Null after IntegradorRemovido: the client is going away and must not be touched.
  if (!FIntegrador) return;
  FIntegrador->OnGetNumeroSessao = FOnGetNumeroSessaoAntes;
  FIntegrador->OnGravarLog = FOnGravarLogAntes;
}

std::string TSATMFe_integrador_XML::CDATALimpo(const std::string& xml, bool rede) {
  std::string t = xml;
  // Text that is empty or all blanks skips the cleaning but is still wrapped.
  if (!qv::text::Apara(t).empty()) {
    std::erase_if(t, [](char c) { return c == '\r' || c == '\n'; });
    // Each run of blanks down to one in a single pass: halving the runs pass after pass shifts the whole
    // text on every pair.
    t.erase(std::unique(t.begin(), t.end(), [](char a, char b) { return a == ' ' && b == ' '; }), t.end());
    // Matches a single blank only, so it has to follow the collapsing: three blanks between two
    // tags become one above and none here, while "x   y" inside a text stays "x y".
    qv::text::TrocaTodos(t, "> <", "><");
  }
  return "<![CDATA[" + t + (rede ? "|||" : "") + "]]>";
}

std::string TSATMFe_integrador_XML::Enviar(const std::string& metodo,
                                               std::vector<std::pair<std::string, std::string>> parametros) {
  // Tested again, since IntegradorRemovido may have cleared the pointer after construction.
  if (!FIntegrador) throw ESATErro("Componente Integrador não atribuído a MotorSAT");
  // Parameters are appended below, so those of an earlier request must be gone first.
  FIntegrador->Clear();
  FIntegrador->NomeComponente = "MF-e";
  FIntegrador->NomeMetodo = metodo;
  for (const auto& [nome, valor] : parametros) FIntegrador->Parametros().push_back(nome + "=" + valor);
  // The guard empties the secrets on return and on exception alike, but only after the client's
  // Enviar has ended, so lines logged while sending are still masked.
  struct Limpa {
    std::vector<std::string>& s;
    ~Limpa() { s.clear(); }
  } limpa{FSegredos};
  return FIntegrador->Enviar(true);
}

// Evaluated while the argument list is built, so the code is already registered for masking when
// Enviar starts. Using it for a parameter and registering the secret thus cannot drift apart.
#define QV_MFE_CODIGO                    \
  [&] {                                  \
    std::string c = FOwner.codigoDeAtivacao(); \
    FSegredos.push_back(c);              \
    return std::pair<std::string, std::string>("codigoDeAtivacao", c); \
  }()

std::string TSATMFe_integrador_XML::AssociarAssinatura(const std::string& CNPJvalue,
                                                          const std::string& assinaturaCNPJs) {
  return Enviar("AssociarAssinatura", {QV_MFE_CODIGO, {"cnpjValue", CNPJvalue}, {"assinaturaCNPJs", assinaturaCNPJs}});
}
std::string TSATMFe_integrador_XML::AtivarSAT(int subComando, const std::string& CNPJ, int cUF) {
  // The method name sent is the integrator's, which differs from the SAT command's here and in
  // several commands below.
  return Enviar("AtivarMFe", {{"subComando", std::to_string(subComando)}, QV_MFE_CODIGO, {"CNPJ", CNPJ},
                              {"cUF", std::to_string(cUF)}});
}
std::string TSATMFe_integrador_XML::AtualizarSoftwareSAT() { return Enviar("AtualizarSoftwareMFe", {QV_MFE_CODIGO}); }
std::string TSATMFe_integrador_XML::BloquearSAT() { return Enviar("BloquearMFe", {QV_MFE_CODIGO}); }
std::string TSATMFe_integrador_XML::CancelarUltimaVenda(const std::string& chave,
                                                           const std::string& dadosCancelamento) {
  // The key is reduced to its digits, so one given with a "CFe" prefix is sent without it.
  return Enviar("CancelarUltimaVenda", {QV_MFE_CODIGO, {"chave", qv::text::SoDigitos(chave)},
                                        {"dadosCancelamento", CDATALimpo(dadosCancelamento)}});
}
std::string TSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
  return Enviar("ComunicarCertificadoICPBRASIL", {QV_MFE_CODIGO, {"certificado", certificado}});
}
std::string TSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
  // Passwords inside the network settings must be masked too. The opening bracket is part of the
  // search, so "senha" does not match within "proxy_senha"; only the first occurrence of each tag
  // is taken.
  for (const char* tag : {"codigo", "senha", "proxy_senha"}) {
    const std::string abre = std::string("<") + tag + ">", fecha = std::string("</") + tag + ">";
    const std::size_t a = dadosConfiguracao.find(abre);
    const std::size_t f = a == std::string::npos ? a : dadosConfiguracao.find(fecha, a);
    // Skips a missing or empty value. For "senha" the opening tag has 7 characters: found at 10,
    // with the closing tag at 21, the value starts at 17 and has 21 - 10 - 7 = 4 characters.
    if (f != std::string::npos && f > a + abre.size())
      FSegredos.push_back(dadosConfiguracao.substr(a + abre.size(), f - a - abre.size()));
  }
  return Enviar("ConfigurarInterfaceDeRedeMFE",
                {QV_MFE_CODIGO, {"dadosConfiguracao", CDATALimpo(dadosConfiguracao, true)}});
}
std::string TSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao) {
  return Enviar("ConsultarNumeroSessao", {QV_MFE_CODIGO, {"cNumeroDeSessao", std::to_string(cNumeroDeSessao)}});
}
std::string TSATMFe_integrador_XML::ConsultarSAT() { return Enviar("ConsultarMFe", {}); }
std::string TSATMFe_integrador_XML::ConsultarStatusOperacional() {
  return Enviar("ConsultarStatusOperacionalMFE", {QV_MFE_CODIGO});
}
std::string TSATMFe_integrador_XML::DesbloquearSAT() { return Enviar("DesbloquearMFe", {QV_MFE_CODIGO}); }
std::string TSATMFe_integrador_XML::EnviarDadosVenda(const std::string& dadosVenda) {
  // The session number also serves as nrDocumento.
  return Enviar("EnviarDadosVenda", {QV_MFE_CODIGO, {"dadosVenda", CDATALimpo(dadosVenda)},
                                     {"nrDocumento", std::to_string(FOwner.numeroSessao())}});
}
std::string TSATMFe_integrador_XML::ExtrairLogs() { return Enviar("ExtrairLogs", {QV_MFE_CODIGO}); }
std::string TSATMFe_integrador_XML::TesteFimAFim(const std::string& dadosVenda) {
  return Enviar("TesteFimAFim", {QV_MFE_CODIGO, {"dadosVenda", CDATALimpo(dadosVenda)}});
}
std::string TSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia,
                                                              int opcao, const std::string& novoCodigo) {
  const std::string codigo =
      codigoDeAtivacaoOuEmergencia.empty() ? FOwner.codigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
  // Replaces the list instead of using the macro, because the code sent may be the argument and
  // not the owner's, and the new code needs masking as well.
  FSegredos = {codigo, novoCodigo};
  return Enviar("TrocarCodigoDeAtivacao", {{"codigoDeAtivacao", codigo}, {"opcao", std::to_string(opcao)},
                                           {"novoCodigo", novoCodigo}, {"confNovoCodigo", novoCodigo}});
}

template <class Resposta, class Chamada>
std::unique_ptr<Resposta> TSATMFe_integrador_XML::Pagamento(const std::string& nome, Chamada chamada) {
  // Checked before the frame opens, so this error leaves no command begun.
  if (!FIntegrador) throw ESATErro("Componente Integrador não atribuído a MotorSAT");
  FOwner.DoLog(nome);
  FOwner.IniciaComando();
  // The answer is XML: its session field reads 0, which is no mismatch here.
  FOwner.AceitarQualquerSessao();
  std::unique_ptr<Resposta> r;
  try {
    r = chamada();
  } catch (...) {
    // Closes the frame after a failed call. An error raised by the closing itself is dropped, so
    // the rethrow below passes on the client's original exception.
    try {
      FOwner.FinalizaComando("");
    } catch (...) {
    }
    throw;
  }
  // A null answer closes the frame with an empty text and is returned as null, so callers must
  // test the result.
  FOwner.FinalizaComando(r ? r->XML() : std::string());
  return r;
}

std::unique_ptr<dfe::TRespostaPagamento> TSATMFe_integrador_XML::EnviarPagamento(dfe::TEnviarPagamento& p) {
  // Passed as a lambda so that the request goes out only after Pagamento has opened the frame; the
  // three methods below do the same.
  return Pagamento<dfe::TRespostaPagamento>("EnviarPagamento", [&] { return FIntegrador->EnviarPagamento(p); });
}
std::unique_ptr<dfe::TRespostaStatusPagamento> TSATMFe_integrador_XML::EnviarStatusPagamento(
    dfe::TStatusPagamento& p) {
  return Pagamento<dfe::TRespostaStatusPagamento>("EnviarStatusPagamento",
                                                  [&] { return FIntegrador->EnviarStatusPagamento(p); });
}
std::unique_ptr<dfe::TRespostaVerificarStatusValidador> TSATMFe_integrador_XML::VerificarStatusValidador(
    dfe::TVerificarStatusValidador& p) {
  return Pagamento<dfe::TRespostaVerificarStatusValidador>("VerificarStatusValidador",
                                                           [&] { return FIntegrador->VerificarStatusValidador(p); });
}
std::unique_ptr<dfe::TRetornoRespostaFiscal> TSATMFe_integrador_XML::RespostaFiscal(dfe::TRespostaFiscal& p) {
  return Pagamento<dfe::TRetornoRespostaFiscal>("RespostaFiscal", [&] { return FIntegrador->RespostaFiscal(p); });
}

}  // namespace sat
