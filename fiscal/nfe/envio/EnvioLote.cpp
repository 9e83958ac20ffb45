/*
 * Checks a batch of NF-e and sends it as one lot. The send entry that takes codes reads the
 * records and passes them to the one that takes records; this validates the lot, shows what
 * refuses it, or hands it to TNFeUtils. Validation goes from the cheap checks (size, status,
 * closed month) to the negative-stock query, which runs only when no note was refused before. That
 * query sits behind a replaceable function held in a static, shared by the whole process.
 */
#include "fiscal/nfe/envio/EnvioLote.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/DestinoSQL.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>

namespace qv::nfe {

using qv::data::Variant;

namespace lote_detail {

// The rows of the server's negative-stock function, in its column order.
struct LinhasNegativas : qv::core::IDestinoSQL {
  // Filled by position, so the order of the columns in ConsultaNoServidor's SELECT, the indexes in
  // Linha and the member order of TEstoqueNegativo have to change together. A row with fewer than
  // six values is left out.
  std::vector<TEstoqueNegativo> linhas;
  void InicioResposta(const std::vector<qv::core::ColunaSQL>&) override {}
  void Linha(const std::vector<Variant>& v) override {
    if (v.size() < 6) return;
    linhas.push_back({v[0].AsString(), v[1].AsString(), v[2].AsString(), v[3].AsString(), v[4].AsDouble(),
                      v[5].AsString()});
  }
};

// Codes 12 and 15 are sent as ARRAY[12,15]::bigint[]. Only integers are joined into the text, so
// nothing needs quoting.
std::vector<TEstoqueNegativo> ConsultaNoServidor(const std::vector<std::int64_t>& codigos) {
  std::string lista;
  for (std::int64_t c : codigos) lista += (lista.empty() ? "" : ",") + std::to_string(c);
  LinhasNegativas destino;
  qv::core::GatewaySQL().Consulta(
      "SELECT codigoexterno, nomeproduto, codigolocalestoque, nomelocalestoque, quantidade, notas "
      "FROM estoque_negativo_nfe(ARRAY[" + lista + "]::bigint[])",
      qv::core::DestinoSQL(destino), "TNFe");
  return destino.linhas;
}

TValidaEstoqueNegativoNFeUseCase::TConsulta& Consulta() {
  // A static inside the function is created on first use, so SetConsulta can be called at any
  // moment, even during start-up, without depending on the order in which files are initialised.
  static TValidaEstoqueNegativoNFeUseCase::TConsulta c = ConsultaNoServidor;
  return c;
}

// Without a session the company is 0, and the configuration is then read for company 0.
std::int64_t EmpresaDaSessao() {
  auto* s = qv::core::Sessao();
  return s ? s->IDEmpresa() : 0;
}

// The last day of the month of a date.
qv::data::Date FimDoMes(const qv::data::Date& d) {
  // Takes the first day of the next month and steps back one day, which spares a table of month
  // lengths: 10/02/2024 gives 01/03/2024 and then 29/02/2024. December has to move to January of
  // the next year.
  const int mes = d.Mes() == 12 ? 1 : d.Mes() + 1;
  const int ano = d.Mes() == 12 ? d.Ano() + 1 : d.Ano();
  return qv::data::Date(ano, mes, 1).AddDias(-1);
}

std::string Apara(const std::string& s) { return std::string(qv::text::Apara(s)); }

}  // namespace lote_detail

using namespace lote_detail;

// The replacement stays until the next call. Handing in an empty function turns the check off,
// because executar then returns no message.
void TValidaEstoqueNegativoNFeUseCase::SetConsulta(TConsulta consulta) { Consulta() = std::move(consulta); }

std::string TValidaEstoqueNegativoNFeUseCase::Mensagem(const std::vector<TEstoqueNegativo>& linhas) {
  if (linhas.empty()) return {};
  std::string r = "Notas não podem ser emitidas, pois estoque ficará negativo\n";
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    // Reached only when there is a sixth row, so exactly five rows are listed without the "...".
    if (i == 5) {
      r += "...\n";
      break;
    }
    r += linhas[i].codigoProduto + "-" + linhas[i].nomeLocal + " ficará com estoque.\n";
    r += "NFe : " + linhas[i].notas + "\n\n";
  }
  return r;
}

std::string TValidaEstoqueNegativoNFeUseCase::executar(const std::vector<std::int64_t>& pCodigos) {
  if (pCodigos.empty() || !Consulta()) return {};
  std::vector<TEstoqueNegativo> linhas;
  try {
    linhas = Consulta()(pCodigos);
  } catch (const std::exception& e) {
    // A check that could not run must not let the lot through as if nothing went negative.
    return std::string("Não foi possível verificar o estoque das notas: ") + e.what() + "\n";
  }
  return Mensagem(linhas);
}

std::string TValidaEstoqueNegativoNFeUseCase::executar(const std::vector<TNFe*>& pLista) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(EmpresaDaSessao(), qv::app::tpDocNFE);
  // Only an exact "N" makes the check run; a blank or any other value lets the lot pass without a
  // query.
  if (cfg.NFe().permitevendaestoqnegativo() != "N") return {};
  std::vector<std::int64_t> codigos;
  for (const TNFe* n : pLista)
    if (n->GetCampo("TIPOOPERACAO").TryInt64().value_or(0) == 1)
      codigos.push_back(n->GetCampo("CODIGO").TryInt64().value_or(0));
  return executar(codigos);
}

bool MesFechadoParaNFe(const qv::data::Date& emissao, const qv::data::Date& fechamento) {
  // Both dates are moved to the end of their month, so the day doesn't matter. With a closing on
  // 20/03/2025, an emission on 28/03/2025 compares 31/03 with 31/03 and is closed, while
  // 01/04/2025 gives 30/04 and is open. A zero closing date closes nothing.
  return !fechamento.IsZero() && !(FimDoMes(emissao) > FimDoMes(fechamento));
}

bool MesFechadoParaNFe(const qv::data::Date& emissao) {
  return MesFechadoParaNFe(emissao, qv::reports::TConsulta().GetUltimoFechamento());
}

std::string TEnvioLoteUseCase::ValidaEnvio(const std::vector<TNFe*>& pLista) {
  if (pLista.empty()) return "Informe ao menos uma nota para continuar!";
  // Besides the lot's limit, this bounds the number of tasks started below, one for each note.
  if (pLista.size() > 50)
    return "O número máximo permitido no lote é 50 notas. Você está tentando enviar " + std::to_string(pLista.size());
  // Read once, before the tasks start, so that all notes are judged by the same closing and the
  // tasks make no query for it.
  const qv::data::Date fechamento = qv::reports::TConsulta().GetUltimoFechamento();
  std::mutex m;
  std::vector<std::string> mensagens;
  // Runs on several threads at once: it only reads the note and the closing date, and the one
  // thing it changes, mensagens, is changed under the mutex. The messages therefore come in the
  // order the tasks finish, not in the order of the list.
  auto confere = [&](const TNFe* n) {
    const std::string codigo = n->GetCampo("CODIGO").AsString();
    const std::string status = qv::text::Maiusculas(n->GetCampo("STATUS").AsString());
    std::string msg;
    if (status == "C") msg = codigo + " - Esta NF-e está cancelada não é possível gerá-la novamente.";
    else if (status == "A") msg = codigo + " - Esta NF-e está autorizada não é possível gerá-la novamente.";
    else if (status == "D") msg = codigo + " - Esta NF-e está denegada não é possível gerá-la novamente.";
    else {
      const Variant emissao = n->GetCampo("DATAHORAEMISSAO");
      const qv::data::Date data = emissao.IsEmptyOrNull() ? qv::data::Date() : emissao.AsDateTime().GetDate();
      if (MesFechadoParaNFe(data, fechamento))
        msg = codigo + " - Não é possível enviar a nota com esta data de emissão.\n" +
              "Caso necessário desfaça o fechamento de estoque!";
    }
    if (msg.empty()) return;
    std::lock_guard l(m);
    mensagens.push_back(Apara(msg));
  };
  // The per-note checks are independent; they run side by side.
  std::vector<std::future<void>> tarefas;
  for (const TNFe* n : pLista) tarefas.push_back(std::async(std::launch::async, confere, n));
  for (auto& t : tarefas) t.get();
  if (!mensagens.empty()) {
    std::string r;
    for (const auto& s : mensagens) r += s + "\n";
    return r;
  }
  return TValidaEstoqueNegativoNFeUseCase::executar(pLista);
}

bool TEnvioLoteUseCase::executar(const std::vector<TNFe*>& pLista) {
  auto& ui = qv::ui::service();
  ui.showWait(QStringLiteral("Enviando NF-e, aguarde..."), false);
  // Closes the wait text on every way out, also when the validation or the send throws. The
  // refusal path closes it earlier as well, so the message doesn't appear together with it.
  struct Fecha {
    ~Fecha() { qv::ui::service().closeWait(); }
  } fecha;
  const std::string validacao = ValidaEnvio(pLista);
  if (!Apara(validacao).empty()) {
    ui.closeWait();
    ui.message(qv::ui::MessageKind::Information, QString::fromStdString(validacao));
    return false;
  }
  TNFeUtils utils(true, false);
  return utils.EnviarEmLote(pLista);
}

bool TEnvioLoteUseCase::executar(const std::vector<std::int64_t>& pCodigos) {
  // Each record read whole (with its lists); codes that name no record are left out.
  std::vector<std::unique_ptr<TNFe>> registros;
  for (auto c : pCodigos) {
    auto n = std::make_unique<TNFe>();
    if (n->Read(std::to_string(c))) registros.push_back(std::move(n));
  }
  std::vector<TNFe*> lista;
  for (auto& r : registros) lista.push_back(r.get());
  return executar(lista);
}

}  // namespace qv::nfe
