/*
 * Turns each SAT command into a direct call of a function exported by the device library.
 * LoadDLLFunctions fills a table of addresses from a parallel table of export names, and a command
 * hands its slot, the convention flag and its arguments to one variadic template that casts the
 * address and calls it. Session number and activation code are taken from the owner at each call.
 * Functions must therefore be bound before a command runs, and FreeDLLFunctions leaves the table
 * null again.
 */
#include "engines/sat/SATDinamico.h"


namespace sat {

namespace {

// The calling convention of the device library: a distinction only 32-bit Windows makes.
#if defined(_WIN32) && !defined(_WIN64)
#define QV_SAT_CDECL __cdecl
#define QV_SAT_STDCALL __stdcall
#else
#define QV_SAT_CDECL
#define QV_SAT_STDCALL
#endif

// Indexed by the Funcao enum, so both lists must keep the same order: fCancelarUltimaVenda is 4
// and kNomes[4] is "CancelarUltimaVenda". An entry moved in one list alone would call an export
// with another command's parameters.
const char* const kNomes[] = {"AssociarAssinatura",
                              "AtivarSAT",
                              "AtualizarSoftwareSAT",
                              "BloquearSAT",
                              "CancelarUltimaVenda",
                              "ComunicarCertificadoICPBRASIL",
                              "ConfigurarInterfaceDeRede",
                              "ConsultarNumeroSessao",
                              "ConsultarSAT",
                              "ConsultarStatusOperacional",
                              "DesbloquearSAT",
                              "EnviarDadosVenda",
                              "ExtrairLogs",
                              "TesteFimAFim",
                              "TrocarCodigoDeAtivacao",
                              "ConsultarUltimaSessaoFiscal"};

// The library owns the text it returns and may reuse it on the next call: copy it at once.
std::string Copia(const char* p) { return p ? std::string(p) : std::string(); }

// Calls `endereco` as a function of the library taking `Args`, in the convention asked for.
template <class... Args>
std::string Chama(void* endereco, bool stdcall, Args... args) {
#if defined(_WIN32) && !defined(_WIN64)
  // The function type is deduced from the arguments, and nothing checks it against the library:
  // each caller must pass exactly the C types of the export, int or const char*, in its order. A
  // wrong convention would leave the stack unbalanced.
  if (stdcall) return Copia(reinterpret_cast<const char*(QV_SAT_STDCALL*)(Args...)>(endereco)(args...));
  return Copia(reinterpret_cast<const char*(QV_SAT_CDECL*)(Args...)>(endereco)(args...));
#else
  (void)stdcall;
  return Copia(reinterpret_cast<const char* (*)(Args...)>(endereco)(args...));
#endif
}

}  // namespace

// Inside a destructor a virtual call reaches no further than this class; the qualified name makes
// that explicit.
TSATDinamico::~TSATDinamico() { TSATDinamico::FreeDLLFunctions(); }

void TSATDinamico::LoadDLLFunctions() {
  // Covers slots 0 to 14. An exception from one of them leaves the method, so these fifteen are
  // mandatory.
  for (int i = 0; i < fConsultarUltimaSessaoFiscal; ++i) BindDLLFunction(kNomes[i], FFuncoes[i]);
  try {
    // Bound apart from the loop so that an ESATErro here does not make the whole load fail.
    BindDLLFunction(kNomes[fConsultarUltimaSessaoFiscal], FFuncoes[fConsultarUltimaSessaoFiscal]);
  } catch (const ESATErro&) {
    // Libraries of older devices lack it; the command says so when it is called.
  }
}

void TSATDinamico::FreeDLLFunctions() {
  TSATClass::FreeDLLFunctions();
  // The loop variable is a reference to the slot, so the null reaches the table and no address
  // into a released library is kept.
  for (void*& f : FFuncoes) f = nullptr;
}

// Expanded inside the call expression on purpose: should codigoDeAtivacao return a temporary, it
// lives until that full expression ends, so the pointer stays valid while the library reads it.
#define QV_SAT_SESSAO FOwner.numeroSessao()
#define QV_SAT_CODIGO FOwner.codigoDeAtivacao().c_str()

std::string TSATDinamico::AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) {
  return Chama(FFuncoes[fAssociarAssinatura], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, CNPJvalue.c_str(),
               assinaturaCNPJs.c_str());
}

// Here subComando goes before the activation code, unlike in the other commands.
std::string TSATDinamico::AtivarSAT(int subComando, const std::string& CNPJ, int cUF) {
  return Chama(FFuncoes[fAtivarSAT], FStdCall, QV_SAT_SESSAO, subComando, QV_SAT_CODIGO, CNPJ.c_str(), cUF);
}

std::string TSATDinamico::AtualizarSoftwareSAT() {
  return Chama(FFuncoes[fAtualizarSoftwareSAT], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

std::string TSATDinamico::BloquearSAT() {
  return Chama(FFuncoes[fBloquearSAT], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

std::string TSATDinamico::CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) {
  return Chama(FFuncoes[fCancelarUltimaVenda], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, chave.c_str(),
               dadosCancelamento.c_str());
}

std::string TSATDinamico::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
  return Chama(FFuncoes[fComunicarCertificadoICPBRASIL], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, certificado.c_str());
}

std::string TSATDinamico::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
  return Chama(FFuncoes[fConfigurarInterfaceDeRede], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO,
               dadosConfiguracao.c_str());
}

// Two session numbers travel: first the one of this call, last the one being asked about.
std::string TSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao) {
  return Chama(FFuncoes[fConsultarNumeroSessao], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, cNumeroDeSessao);
}

// The one command sent without an activation code.
std::string TSATDinamico::ConsultarSAT() { return Chama(FFuncoes[fConsultarSAT], FStdCall, QV_SAT_SESSAO); }

std::string TSATDinamico::ConsultarStatusOperacional() {
  return Chama(FFuncoes[fConsultarStatusOperacional], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

std::string TSATDinamico::DesbloquearSAT() {
  return Chama(FFuncoes[fDesbloquearSAT], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

std::string TSATDinamico::EnviarDadosVenda(const std::string& dadosVenda) {
  return Chama(FFuncoes[fEnviarDadosVenda], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, dadosVenda.c_str());
}

std::string TSATDinamico::ExtrairLogs() {
  return Chama(FFuncoes[fExtrairLogs], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

std::string TSATDinamico::TesteFimAFim(const std::string& dadosVenda) {
  return Chama(FFuncoes[fTesteFimAFim], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO, dadosVenda.c_str());
}

std::string TSATDinamico::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int opcao,
                                                     const std::string& novoCodigo) {
  // An empty argument means the owner's current code. The local string keeps the text alive for
  // the pointer passed below.
  const std::string codigo = codigoDeAtivacaoOuEmergencia.empty() ? FOwner.codigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
  // The new code goes twice, the second time as its own confirmation.
  return Chama(FFuncoes[fTrocarCodigoDeAtivacao], FStdCall, QV_SAT_SESSAO, codigo.c_str(), opcao, novoCodigo.c_str(),
               novoCodigo.c_str());
}

std::string TSATDinamico::ConsultarUltimaSessaoFiscal() {
  // This slot may be null after a successful load, and calling a null address would crash instead
  // of raising an error.
  if (!FFuncoes[fConsultarUltimaSessaoFiscal])
    throw ESATErro("Erro ao carregar a função: " + std::string(kNomes[fConsultarUltimaSessaoFiscal]) +
                       " na Biblioteca: " + FOwner.NomeDLL());
  return Chama(FFuncoes[fConsultarUltimaSessaoFiscal], FStdCall, QV_SAT_SESSAO, QV_SAT_CODIGO);
}

}  // namespace sat
