#pragma once
// The requests of the tax files to the application server: one GET on the kind's resource with each
// argument as a path segment, the read time-out of the kind set on the client just before the call
// (the controller sets its own at every use) and the kind's repeat rule. The four services and their
// controllers carry the names and argument orders of the windows' callers; all go through
// TServicoArquivoFiscal.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/net/ControleBase.h"
#include "core/net/ServicoBase.h"
#include "taxfiles/requests/ArquivoFiscal.h"

namespace qv::arquivosfiscais {

class TServicoArquivoFiscal : public qv::core::TServicoBase {
 public:
  TServicoArquivoFiscal(qv::core::TRESTClient* pRESTClient, TTipoArquivoFiscal tipo);
  TTipoArquivoFiscal Tipo() const { return tipo_; }
  // The kind's read time-out unless set otherwise.
  long TempoLimite() const { return tempoLimite_; }
  void SetTempoLimite(long ms) { tempoLimite_ = ms; }

  // The GET with the segments in order (and the query, when given).
  qv::core::TRESTResponse Gera(const Parametros& segmentos, const ParametrosConsulta& consulta = {});

 protected:
  // A file kind: true for status 200; the body as text in `pRetorno` whatever the status.
  bool GeraTexto(const Parametros& segmentos, std::string& pRetorno);

 private:
  TTipoArquivoFiscal tipo_;
  long tempoLimite_;
};

// The decimal text of each integer, for the segments.
qv::core::TServicoBase::Parametros Segmentos(std::initializer_list<std::int64_t> valores);
// A flag as a segment: "True" or "False".
std::string Segmento(bool valor);

class TServicoSintegra : public TServicoArquivoFiscal {
 public:
  explicit TServicoSintegra(qv::core::TRESTClient* c) : TServicoArquivoFiscal(c, TTipoArquivoFiscal::Sintegra) {}
  bool GeraSintegra(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cFechamento,
                    std::int64_t cUsuario, std::int64_t cMaquina, std::string& pRetorno);
};

class TServicoSpedFiscal : public TServicoArquivoFiscal {
 public:
  explicit TServicoSpedFiscal(qv::core::TRESTClient* c) : TServicoArquivoFiscal(c, TTipoArquivoFiscal::SpedFiscal) {}
  bool GeraSpedFiscal(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cInventario,
                      int cMotivoInventario, std::int64_t cUsuario, std::int64_t cMaquina, std::string& pRetorno);
};

class TServicoSpedContribuicoes : public TServicoArquivoFiscal {
 public:
  explicit TServicoSpedContribuicoes(qv::core::TRESTClient* c)
      : TServicoArquivoFiscal(c, TTipoArquivoFiscal::SpedContribuicoes) {}
  bool GeraSpedContribuicoes(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cUsuario,
                             std::int64_t cMaquina, std::string& pRetorno);
};

// What the monthly package asks for, in the order of its segments; the two report choices travel in
// the places the old protocol named for the SPED files.
struct TPedidoPacoteMensal {
  std::int64_t pEmpresa = 0;
  std::string pDataInicio, pDataFim;  // "yyyymmdd"
  int pAmbiente = 0, pTipoRetorno = 1, pTipoSeparacao = 1;
  std::int64_t pInventario = 0, pUsuario = 0, pMaquina = 0;  // keys
  bool pGeraNFe = false, pGeraNFCe = false, pGeraCTe = false, pGeraCTEOS = false, pGeraEntradas = false,
       pGeraSintegra = false;
  bool pGeraeSpedFiscal = false;        // "Rel. Monofásicos"
  bool pGeraSpedContribuicoes = false;  // "Rel. Registros de Entrada - P1"
  std::string pEmail;                   // the "?email=" of an e-mailed package
};

class TServicoFechamentoMensal : public TServicoArquivoFiscal {
 public:
  explicit TServicoFechamentoMensal(qv::core::TRESTClient* c)
      : TServicoArquivoFiscal(c, TTipoArquivoFiscal::FechamentoMensal) {}
  // The status (0 when no answer came) and the body's bytes in `pMemoryStream`.
  int Gerar(const TPedidoPacoteMensal& p, std::string& pMemoryStream);
};

class TControleSintegra : public qv::core::TControleBase<TServicoSintegra> {
 public:
  bool GeraSintegra(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cFechamento,
                    std::int64_t cUsuario, std::int64_t cMaquina, std::string& pRetorno) {
    return Servico().GeraSintegra(cEmpresa, cMes, cAno, cFinalidade, cFechamento, cUsuario, cMaquina, pRetorno);
  }
};

class TControleSpedFiscal : public qv::core::TControleBase<TServicoSpedFiscal> {
 public:
  bool GeraSpedFiscal(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cInventario,
                      int cMotivoInventario, std::int64_t cUsuario, std::int64_t cMaquina, std::string& pRetorno) {
    return Servico().GeraSpedFiscal(cEmpresa, cMes, cAno, cFinalidade, cInventario, cMotivoInventario, cUsuario,
                                    cMaquina, pRetorno);
  }
};

class TControleSpedContribuicoes : public qv::core::TControleBase<TServicoSpedContribuicoes> {
 public:
  bool GeraSpedContribuicoes(std::int64_t cEmpresa, int cMes, int cAno, int cFinalidade, std::int64_t cUsuario,
                             std::int64_t cMaquina, std::string& pRetorno) {
    return Servico().GeraSpedContribuicoes(cEmpresa, cMes, cAno, cFinalidade, cUsuario, cMaquina, pRetorno);
  }
};

class TControleFechamentoMensal : public qv::core::TControleBase<TServicoFechamentoMensal> {
 public:
  int Gerar(const TPedidoPacoteMensal& p, std::string& pMemoryStream) { return Servico().Gerar(p, pMemoryStream); }
};

}  // namespace qv::arquivosfiscais
