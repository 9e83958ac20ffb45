/*
 * Asks the server for tax files with one GET per generation, the parameters going as path segments
 * in a fixed order. The per-kind methods only line up their arguments; Segmentos turns them into
 * text and Gera sends them with the time-out and repeat rule of the kind's table row. Text kinds
 * return success as a bool through GeraTexto, while the monthly package returns the HTTP status.
 */
#include "taxfiles/requests/ServicoArquivoFiscal.h"

#include <utility>

namespace qv::arquivosfiscais {

using qv::core::TRESTResponse;
using qv::core::TRepeticao;

TServicoArquivoFiscal::TServicoArquivoFiscal(qv::core::TRESTClient* pRESTClient, TTipoArquivoFiscal tipo)
    : TServicoBase(pRESTClient), tipo_(tipo), tempoLimite_(Descricao(tipo).tempoLimiteMs) {}

TRESTResponse TServicoArquivoFiscal::Gera(const Parametros& segmentos, const ParametrosConsulta& consulta) {
  std::string caminho = qv::core::CaminhoParametros(segmentos);
  char separador = '?';
  // The first pair follows "?" and later ones "&"; with no pairs the path stays as it is.
  for (const auto& [nome, valor] : consulta) {
    caminho += separador + qv::platform::urlEncode(nome) + "=" + qv::platform::urlEncode(valor);
    separador = '&';
  }
  // The controller puts its own time-out on the client at every use: the kind's goes on last.
  RESTClient()->ReadTimeout = tempoLimite_;
  // One flag governs both the repetition after no answer and the one after a 502. Sped Fiscal and
  // the monthly package have it false, so they are requested once.
  const bool repete = Descricao(tipo_).repete;
  return Executa({.metodo = "GET",
                  .recurso = Descricao(tipo_).recurso,
                  .caminhoParametros = caminho,
                  .etiquetaLog = "GET -> ",
                  .repeticao = repete ? TRepeticao::Idempotente : TRepeticao::Nunca,
                  .repete502 = repete});
}

// The body is handed back on failure too, as it may carry the server's reason, which MotivoDaFalha
// can read.
bool TServicoArquivoFiscal::GeraTexto(const Parametros& segmentos, std::string& pRetorno) {
  const TRESTResponse r = Gera(segmentos);
  pRetorno = r.BodyAsString;
  return r.ResponseCode == 200;
}

qv::core::TServicoBase::Parametros Segmentos(std::initializer_list<std::int64_t> valores) {
  qv::core::TServicoBase::Parametros p;
  for (const auto v : valores) p.push_back(std::to_string(v));
  return p;
}

std::string Segmento(bool valor) { return valor ? "True" : "False"; }

// The order is the address's order, and as the values are all integers the compiler would not
// notice two swapped.
bool TServicoSintegra::GeraSintegra(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cFechamento,
                                    std::int64_t cUsuario, std::int64_t cMaquina, std::string& pRetorno) {
  return GeraTexto(Segmentos({cEmpresa, cMes, cAno, cFinalidade, cFechamento, cUsuario, cMaquina}), pRetorno);
}

bool TServicoSpedFiscal::GeraSpedFiscal(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade,
                                        std::int64_t cInventario, int cMotivoInventario, std::int64_t cUsuario,
                                        std::int64_t cMaquina, std::string& pRetorno) {
  return GeraTexto(
      Segmentos({cEmpresa, cMes, cAno, cFinalidade, cInventario, cMotivoInventario, cUsuario, cMaquina}), pRetorno);
}

bool TServicoSpedContribuicoes::GeraSpedContribuicoes(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade,
                                                      std::int64_t cUsuario, std::int64_t cMaquina,
                                                      std::string& pRetorno) {
  return GeraTexto(Segmentos({cEmpresa, cMes, cAno, cFinalidade, cUsuario, cMaquina}), pRetorno);
}

int TServicoFechamentoMensal::Gerar(const TPedidoPacoteMensal& p, std::string& pMemoryStream) {
  // Seventeen segments in all: the company, two dates, six numbers and eight flags. A segment has
  // no name, so one added or moved shifts the meaning of those after it.
  Parametros s = {std::to_string(p.pEmpresa), p.pDataInicio, p.pDataFim};
  for (auto& v : Segmentos({p.pAmbiente, p.pTipoRetorno, p.pTipoSeparacao, p.pInventario, p.pUsuario, p.pMaquina}))
    s.push_back(std::move(v));
  for (const bool f : {p.pGeraNFe, p.pGeraNFCe, p.pGeraCTe, p.pGeraCTEOS, p.pGeraEntradas, p.pGeraSintegra,
                       p.pGeraeSpedFiscal, p.pGeraSpedContribuicoes})
    s.push_back(Segmento(f));
  // The address is percent-encoded: "&", "#", "+" or blanks typed in it cannot change the request.
  ParametrosConsulta consulta;
  // The e-mail goes along only for return type 0; otherwise the request has no query at all.
  if (p.pTipoRetorno == 0) consulta.emplace_back("email", p.pEmail);
  const TRESTResponse r = Gera(s, consulta);
  pMemoryStream = r.BodyAsString;
  return static_cast<int>(r.ResponseCode);
}

}  // namespace qv::arquivosfiscais
