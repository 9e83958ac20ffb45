/*
 * Runs one tax-file request on a detached thread and turns its outcome into a notice for the user.
 * Inicia counts the generation, starts the thread and hands back a future; Execute then branches
 * to ExecutaArquivo for the three text files or to ExecutaPacote for the monthly package. Both
 * call the kind's controller, check the answer before writing it to Path_, and choose the notice
 * from what happened. The constructors at the end only fill the fields those two read, so the
 * fields must be set before Inicia takes the object.
 */
#include "taxfiles/requests/ThreadArquivoFiscal.h"

#include <thread>

#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/net/Notificador.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Arquivo.h"

namespace qv::arquivosfiscais {

namespace thread_detail {

using qv::app::TSistema;

// The session's count of the kind's generations; the package has none.
std::optional<TSistema::TArquivoFiscal> Contagem(TTipoArquivoFiscal tipo) {
  // The package gives nullopt, and Inicia then skips both the start and the end of the count,
  // which keeps the two calls paired.
  switch (tipo) {
    case TTipoArquivoFiscal::Sintegra: return TSistema::TArquivoFiscal::Sintegra;
    case TTipoArquivoFiscal::SpedFiscal: return TSistema::TArquivoFiscal::SpedFiscal;
    case TTipoArquivoFiscal::SpedContribuicoes: return TSistema::TArquivoFiscal::SpedContribuicao;
    case TTipoArquivoFiscal::FechamentoMensal: break;
  }
  return std::nullopt;
}

struct Ids {
  std::int64_t empresa = 0, usuario = 0, maquina = 0;
};
// Without a session the three keys are 0 and the request still goes out with them.
Ids DaSessao() {
  const qv::core::ISessao* s = qv::core::Sessao();
  if (!s) return {};
  return {s->IDEmpresa(), s->IDUsuario(), s->IDmaquina()};
}

void Registra(const std::string& texto) { qv::core::API::GravaLog(texto, qv::core::TGeral); }

// A zip opens with a local file header, or is the end record alone when it holds nothing.
bool PareceZip(const std::string& bytes) { return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06"); }

}  // namespace thread_detail

using namespace thread_detail;

// The kind is read and counted on the caller's thread, before the new one exists, so the count
// already includes this run when Inicia returns. The future comes from a promise and not from
// std::async, so a caller may drop it without blocking.
std::shared_future<void> TThreadArquivoFiscal::Inicia(std::unique_ptr<TThreadArquivoFiscal> t) {
  const auto contagem = Contagem(t->Tipo());
  if (contagem)
    if (TSistema* s = TSistema::Instancia()) s->GeracaoIniciada(*contagem);
  std::promise<void> pronto;
  std::shared_future<void> futuro = pronto.get_future().share();
  std::thread([t = std::move(t), pronto = std::move(pronto), contagem]() mutable {
    t->Execute();
    // The order matters to whoever waits on the future: the count goes down and the object is
    // freed first, and only then is the future made ready. Without the explicit reset the object
    // would live until the lambda itself is destroyed, after the waiter has woken.
    if (contagem)
      if (TSistema* s = TSistema::Instancia()) s->GeracaoTerminada(*contagem);
    t.reset();
    pronto.set_value();
  }).detach();
  return futuro;
}

void TThreadArquivoFiscal::Execute() {
  // Nothing raised here may end the program: every failure becomes the failure notice.
  try {
    if (tipo_ == TTipoArquivoFiscal::FechamentoMensal) {
      ExecutaPacote();
    } else {
      ExecutaArquivo();
    }
  } catch (...) {
    qv::core::ExibeBalao(Descricao(tipo_).avisoFalha, {}, qv::core::TmErro);
  }
}

// Every handled path ends at the single choice at the bottom: `gravou` picks the success or the
// failure balloon, and `motivo` carries the reason when the server's answer gave one. It stays
// empty after an exception, whose text goes to the log instead.
void TThreadArquivoFiscal::ExecutaArquivo() {
  const TDescricaoArquivoFiscal& d = Descricao(tipo_);
  bool gravou = false;
  std::string motivo;
  try {
    const Ids ids = DaSessao();
    std::string retorno;
    bool ok = false;
    switch (tipo_) {
      case TTipoArquivoFiscal::Sintegra:
        ok = TControleSintegra().GeraSintegra(ids.empresa, Mes, Ano, Finalidade, Fechamento, ids.usuario, ids.maquina,
                                              retorno);
        break;
      case TTipoArquivoFiscal::SpedFiscal:
        ok = TControleSpedFiscal().GeraSpedFiscal(ids.empresa, Mes, Ano, Finalidade, Fechamento, MotivoInventario,
                                                  ids.usuario, ids.maquina, retorno);
        break;
      case TTipoArquivoFiscal::SpedContribuicoes:
        ok = TControleSpedContribuicoes().GeraSpedContribuicoes(ids.empresa, Mes, Ano, Finalidade, ids.usuario,
                                                                ids.maquina, retorno);
        break;
      // Execute sends the package elsewhere; were it to come here, `ok` would stay false and the
      // run would end in the failure notice.
      case TTipoArquivoFiscal::FechamentoMensal: break;
    }
    if (ok) {
      // A page of a proxy or a cut answer is no tax file: the earlier file stays, and the log says why.
      const std::string recusa = RecusaResposta(tipo_, retorno);
      if (recusa.empty()) {
        GravaArquivoFiscal(Path_, retorno);
        // Set only after the write has returned, so an exception from it leaves the flag false and
        // no success is announced.
        gravou = true;
      } else {
        Registra(std::string(d.recurso) + ": resposta recusada, " + recusa);
        motivo = "A resposta do servidor não é o arquivo: " + recusa + ".";
      }
    } else {
      // The service fills `retorno` whatever the status, so a refusal's body is there to draw the
      // reason from.
      motivo = MotivoDaFalha(retorno);
    }
  } catch (const qv::text::ErroGravacao& e) {
    // A write error gets a message of its own, and the failure balloon below still follows because
    // `gravou` is false.
    Registra(e.what());
    qv::core::Notifica(qv::core::TmErro, kArquivoEmUso);
  } catch (const std::exception& e) {
    Registra(std::string(d.recurso) + ": " + e.what());
  }
  if (gravou)
    qv::core::ExibeBalao(AvisoSucesso(tipo_, Path_), Path_, qv::core::TmAviso);
  else
    qv::core::ExibeBalao(AvisoFalha(tipo_, motivo), {}, qv::core::TmErro);
}

// `status` starts as the HTTP status, with 0 for no answer, and takes -1 for a failure found on
// this side. As -1 matches none of the cases below, it falls through to the general failure
// notice.
void TThreadArquivoFiscal::ExecutaPacote() {
  const TDescricaoArquivoFiscal& d = Descricao(tipo_);
  // Return type 0 is the e-mailed package: its body is not checked or written, and status 200
  // alone counts as success.
  const bool email = Pacote.pTipoRetorno == 0;
  int status = 0;
  bool gravou = false;
  try {
    // The company is put into a copy, so Pacote keeps the values its constructor gave it.
    TPedidoPacoteMensal pedido = Pacote;
    pedido.pEmpresa = DaSessao().empresa;
    std::string corpo;
    status = TControleFechamentoMensal().Gerar(pedido, corpo);
    if (!email && status == 200) {
      if (!PareceZip(corpo)) {
        Registra("fechamento mensal: a resposta não é um arquivo zip");
        // For example, a web page answered with status 200 fails the zip test, becomes -1 and is
        // reported as a failure, with the file at Path_ untouched.
        status = -1;
      } else {
        qv::text::GravaArquivo(Path_, corpo);
        gravou = true;
      }
    }
  } catch (const qv::text::ErroGravacao& e) {
    Registra(e.what());
    status = -1;
  } catch (const std::exception& e) {
    Registra(std::string("fechamentomensal: ") + e.what());
    // It must not stay 0 here: for an e-mailed package that would show the no-answer warning in
    // place of the failure.
    status = -1;
  }
  if (status == 204) {
    qv::core::ExibeBalao(kPacoteVazio, {}, qv::core::TmAdvertencia);
  } else if (status == 200 && email) {
    qv::core::ExibeBalao(kPacoteEnviado, {});
  } else if (status == 200 && gravou) {
    qv::core::ExibeBalao(AvisoSucesso(tipo_, Path_), Path_);
  } else if (status == 0 && email) {
    // No answer within the time-out says nothing of the mail: the user is told it may not have gone.
    qv::core::Notifica(qv::core::TmAdvertencia, kPacoteSemResposta);
  } else {
    qv::core::ExibeBalao(d.avisoFalha, {}, qv::core::TmErro);
  }
}

TThreadSintegra::TThreadSintegra(int pMes, int pAno, int pFinalidade, std::int64_t pFechamento, std::string pPath)
    : TThreadArquivoFiscal(TTipoArquivoFiscal::Sintegra, std::move(pPath)) {
  Mes = pMes;
  Ano = pAno;
  Finalidade = pFinalidade;
  Fechamento = pFechamento;
}

TThreadSpedFiscal::TThreadSpedFiscal(int pMes, int pAno, int pFinalidade, std::int64_t pInventario,
                                     int pMotivoInventario, std::string pPath)
    : TThreadArquivoFiscal(TTipoArquivoFiscal::SpedFiscal, std::move(pPath)) {
  Mes = pMes;
  Ano = pAno;
  Finalidade = pFinalidade;
  // The inventory key shares the Fechamento field with Sintegra's closing key; ExecutaArquivo
  // passes it on as the inventory argument.
  Fechamento = pInventario;
  MotivoInventario = pMotivoInventario;
}

TThreadSpedContribuicoes::TThreadSpedContribuicoes(int pMes, int pAno, int pFinalidade, std::string pPath)
    : TThreadArquivoFiscal(TTipoArquivoFiscal::SpedContribuicoes, std::move(pPath)) {
  Mes = pMes;
  Ano = pAno;
  Finalidade = pFinalidade;
}

TThreadFechamentoMensal::TThreadFechamentoMensal(const qv::data::Date& pDataInicio, const qv::data::Date& pDataFim,
                                                 int pAmbiente, int pTipoRetorno, int pTipoSeparacao, std::int64_t pInvenatario,
                                                 const Documentos& d, std::string pEmail, std::string pPath)
    : TThreadArquivoFiscal(TTipoArquivoFiscal::FechamentoMensal, std::move(pPath)) {
  Pacote.pDataInicio = pDataInicio.Formata("yyyymmdd");
  Pacote.pDataFim = pDataFim.Formata("yyyymmdd");
  Pacote.pAmbiente = pAmbiente;
  Pacote.pTipoRetorno = pTipoRetorno;
  Pacote.pTipoSeparacao = pTipoSeparacao;
  Pacote.pInventario = pInvenatario;
  Pacote.pGeraNFe = d.pGeranfe;
  Pacote.pGeraNFCe = d.pGeranfce;
  Pacote.pGeraCTe = d.pGeracte;
  Pacote.pGeraCTEOS = d.pGeracteos;
  Pacote.pGeraEntradas = d.pGeraNotasEntrada;
  Pacote.pGeraSintegra = d.pGeraSintegra;
  Pacote.pGeraeSpedFiscal = d.pGeraSpedFiscal;
  Pacote.pGeraSpedContribuicoes = d.pGeraSpedContribuicoes;
  Pacote.pEmail = std::move(pEmail);
  // User and workstation are fixed here, on the thread that builds the object, while the company
  // is filled in by ExecutaPacote when it runs.
  const Ids ids = DaSessao();
  Pacote.pUsuario = ids.usuario;
  Pacote.pMaquina = ids.maquina;
}

}  // namespace qv::arquivosfiscais
