/*
 * Counts the documents that could spoil a period's tax file or monthly package and asks the user
 * about each count above zero. Both public functions run their steps in a fixed order and return
 * false at the first No, so later queries are not made. The tax-file steps go through Passo, which
 * wraps the count in a wait screen and names the period; the monthly ones mostly use PassoMensal,
 * which receives a finished count and only picks the wording. The monthly run may also refresh the
 * manifest and count it again.
 */
#include "taxfiles/requests/VerificacoesPeriodo.h"

#include "core/base/API.h"
#include "core/net/Sessao.h"
#include "purchases/mde/MDeUtils.h"
#include "reports/Consulta.h"

namespace qv::arquivosfiscais {

namespace verificacao_detail {

using qv::data::Date;

// The lines of a question of the tax files, one a line.
constexpr const char* kSep = "\n";

// The wait screen of one step, closed however the step ends.
class Espera {
 public:
  // The destructor closes the screen, so a query that throws does not leave it open. Copying is
  // forbidden because a copy would close it a second time.
  Espera(TInterfaceVerificacao& ui, const std::string& texto, bool noTopo) : ui_(ui) { ui_.MostraEspera(texto, noTopo); }
  ~Espera() { ui_.FechaEspera(); }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  TInterfaceVerificacao& ui_;
};

// Gives 0 when there is no session; the session's 64-bit key is narrowed to the int the queries
// are called with.
int Empresa() {
  const qv::core::ISessao* s = qv::core::Sessao();
  return s ? static_cast<int>(s->IDEmpresa()) : 0;
}

std::string Periodo(Date inicio, Date fim) {
  return std::string("Período verificado entre ") + inicio.ToString() + " e " + fim.ToString();
}

// A tax-file check: the count, then the question when there is any.
bool Passo(TInterfaceVerificacao& ui, const char* espera, const std::function<int()>& conta, const char* tipo,
           Date inicio, Date fim) {
  int n = 0;
  {
    // The inner block ends the wait screen before the question is put, so the two are never shown
    // together.
    const Espera e(ui, espera, true);
    n = conta();
  }
  if (n < 1) return true;
  // `tipo` must begin with a space, as it follows the number directly: 3 gives "Existe(m) 3 NFC-e
  // em contingências...", then the period and the closing question on lines of their own.
  return ui.Pergunta("Existe(m) " + std::to_string(n) + tipo + kSep + Periodo(inicio, fim) + kSep + "Deseja continuar?");
}

// A monthly check: the singular text for one, the plural for more.
bool PassoMensal(TInterfaceVerificacao& ui, int n, const std::string& um, const std::string& varios) {
  // No documents means nothing to ask, so the step passes. `um` is a whole sentence, while
  // `varios` is only the tail after the number and needs its leading space.
  if (n < 1) return true;
  return ui.Pergunta(n == 1 ? um : "Existem " + std::to_string(n) + varios);
}

}  // namespace verificacao_detail

using namespace verificacao_detail;

bool VerificaPeriodoArquivoFiscal(TInterfaceVerificacao& ui, Date inicio, Date fim) {
  qv::reports::TConsulta q;
  const int empresa = Empresa();
  if (!Passo(ui, "Verificando NFC-e.", [&] { return q.verificaNFCENaoEnviadas(empresa, inicio, fim); },
             " NFC-e em contingências e/ou não enviadas para o sefaz.", inicio, fim))
    return false;
  // The manifest is asked for the month's own days, the days the question names.
  if (!Passo(ui, "Verificando MD-e.",
             [&] {
               // The query also returns the manifest's last date, which this check does not use:
               // it counts what is already stored and refreshes nothing.
               Date ultima;
               int semEntrada = 0;
               q.VerificaMDe(inicio, fim, ultima, semEntrada);
               return semEntrada;
             },
             " nota(s) no MD-e sem entrada de nota.", inicio, fim))
    return false;
  if (!Passo(ui, "Verificando NF-e.", [&] { return q.VerificaNFeNaoEnviadas(empresa, inicio, fim); },
             " NF-e não enviadas para o sefaz.", inicio, fim))
    return false;
  if (!Passo(ui, "Verificando CT-e.", [&] { return q.VerificaCTeNaoEnviados(empresa, inicio, fim); },
             " CT-e não enviadas para o sefaz.", inicio, fim))
    return false;
  // The file takes the documents of production only: those issued in homologation are told, not lost.
  return Passo(ui, "Verificando documentos de homologação.",
               [&] { return q.ContaDocumentosHomologacao(empresa, inicio, fim); }, kHomologacao, inicio, fim);
}

bool VerificaPeriodoFechamentoMensal(TInterfaceVerificacao& ui, Date inicio, Date fim,
                                     const std::function<void()>& atualizaMDe) {
  qv::reports::TConsulta q;
  const int empresa = Empresa();
  int n = 0;
  {
    const Espera e(ui, "Verificando nfce.", false);
    n = q.verificaNFCENaoEnviadas(empresa, inicio, fim);
  }
  if (!PassoMensal(ui, n, "Existe 1 NFCe em contingência e/ou não enviada para o sefaz\r\nDeseja continuar?",
                   " NFCe em contingências e/ou não enviadas para o sefaz\r\nDeseja continuar?"))
    return false;
  // Shared tail of the singular and plural texts, already holding the closing question.
  const char* eletronicos = " com formas de pagamentos eletrônicos(Pix, Cartão, Etc...) .\r\nDeseja continuar?";
  if (!PassoMensal(ui, q.VerificaPedidosNFCeObrigadoria(inicio, fim),
                   std::string("Existe 1 Pedido sem Emissão de NFC-e") + eletronicos,
                   std::string(" Pedidos sem Emissão de NFC-e") + eletronicos))
    return false;

  // The month before the period's first day, the day clamped to that month's length.
  const Date inicioMDe = inicio.AddMeses(-1);
  // The manifest window is wider than the period: for March 1 to 31 it runs from February 1 to
  // March 31, and the question below names that same wider window.
  Date ultima;
  int semEntrada = 0;
  q.VerificaMDe(inicioMDe, fim, ultima, semEntrada);
  // With the period ending on the 31st, a last date of the 28th triggers the refresh and one of
  // the 31st does not.
  if (ultima < fim) {
    {
      const Espera e(ui, "Verificando notas de entrada.", false);
      try {
        // An empty function means no refresh. A standard exception is logged and the check goes
        // on; the wait screen closes either way.
        if (atualizaMDe) atualizaMDe();
      } catch (const std::exception& ex) {
        qv::core::API::GravaLog(std::string("Atualização do MD-e no fechamento mensal: ") + ex.what(),
                                qv::core::TGeral);
      }
    }
    // Replaces both values with a fresh count, also after a failed refresh. The date is not
    // compared again, so there is at most one refresh per run.
    q.VerificaMDe(inicioMDe, fim, ultima, semEntrada);
  }
  if (semEntrada > 0 &&
      !ui.Pergunta("Existe(m) " + std::to_string(semEntrada) +
                   " nota(s) no manifesto destinatário que não foram dada entradas." + kSep +
                   Periodo(inicioMDe, fim) + kSep + "Deseja continuar o Fechamento mensal?"))
    return false;

  if (!PassoMensal(ui, q.VerificaNFeNaoEnviadas(empresa, inicio, fim),
                   "Existe 1 NFe em contingência e/ou não enviada para o sefaz.\r\nDeseja continuar?",
                   " NFe em contingência e/ou não enviadas para o sefaz.\r\nDeseja continuar?"))
    return false;
  return PassoMensal(ui, q.VerificaCTeNaoEnviados(empresa, inicio, fim),
                     "Existe 1 CTe em contingência e/ou não enviado para o sefaz.\r\nDeseja continuar?",
                     " CTe em contingência e/ou não enviados para o sefaz.\r\nDeseja continuar?");
}

// Exceptions are left to the caller; when passed as `atualizaMDe`, the standard ones are caught
// and logged there.
void AtualizaManifestoSilencioso() { qv::compras::TMDeUtils(true).Consultar({}, false, {}); }

}  // namespace qv::arquivosfiscais
