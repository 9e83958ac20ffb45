/*
 * Turns the entry and item buffers of the CIAP window into TCiap and TCiapItem objects and saves,
 * changes, concludes or deletes them. InsereCiap and AtualizaCiap first settle the entry's row
 * through ConcluiProntoSemData, then copy it to the object, fill the item list with preencheItens
 * and write inside one EmLote. AtualizaCiap also needs ItensOldCiap, which preencheItensOld must
 * have filled when editing began. Failed validation leaves as an AppError carrying the collected
 * messages, while ValidaCiap and the Recusa functions return text for the window to show.
 */
#include "taxfiles/ciap/Ciap.h"

#include <cmath>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"

namespace qv::arquivosfiscais {

using qv::core::AppError;
using qv::data::Variant;

std::string TextoTipoAtivo(std::int64_t tipo) {
  switch (tipo) {
    case ciapPronto: return "Imob. Pronto";
    case ciapEmProducao: return "Imob. Em Produção";
    case ciapConcluido: return "Imob. Produção Concluído";
    default: return " - ";
  }
}

TCiapItem::TCiapItem() : TClasseBase("TCiapItem") {}

TCiap::TCiap() : TClasseBase("TCiap") {}

// The items are looked up by the key just read, and ListItem is replaced, not added to, when the
// object reads another entry.
void TCiap::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  TCiapItem item;
  item.SetFiltro("CODCIAP", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  ListItem = item.BDToList();
}

void TCiap::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  SetCampo("USUARIO", Variant(qv::core::UsuarioLogado()));
}

namespace ciap_detail {

std::shared_ptr<TCiapItem> ItemDaLinha(const qv::data::DataSet& itens) {
  auto item = std::make_shared<TCiapItem>();
  item->ClientDatasetToObjeto(itens);
  return item;
}

}  // namespace ciap_detail

void TCiap::preencheItens(qv::data::DataSet& itens) {
  if (itens.IsEmpty()) return;
  const int posicao = itens.RecNo();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    auto item = ciap_detail::ItemDaLinha(itens);
    // A new entry has no key yet (CODIGO 0), so its items go without CODCIAP; a stored entry
    // passes its own key to each item before Valida runs.
    if (GetCampo("CODIGO").AsInt64() > 0) item->SetCampo("CODCIAP", GetCampo("CODIGO"));
    if (!item->Valida()) {
      std::string erros;
      for (const auto& e : item->Erro()) erros += e + "\n";
      throw AppError("Erro no preenchimento do Ciap", erros);
    }
    AddItem(item);
  }
  // Puts the cursor back on the row it was on; a refused item throws before this and leaves the
  // cursor on the refused row.
  itens.SetRecNo(posicao);
}

void TCiap::preencheItensOld(qv::data::DataSet& itens) {
  // Cleared before the empty check, so an entry without items ends with an empty snapshot and not
  // with the previous one.
  ItensOldCiap.clear();
  if (itens.IsEmpty()) return;
  const int posicao = itens.RecNo();
  for (itens.First(); !itens.Eof(); itens.Next()) ItensOldCiap.push_back(ciap_detail::ItemDaLinha(itens));
  itens.SetRecNo(posicao);
}

std::string ValidaCiap(const qv::data::DataSet& e) {
  std::string linhas;
  const auto falta = [&](bool condicao, const char* texto) {
    if (condicao) linhas += std::string(texto) + "\r\n";
  };
  falta(e.FieldByName("CODPROATIVOIMOBILIZADO").AsInteger() <= 0, " - Ativo Imobilizado. ");
  falta(e.FieldByName("CODPLANOCONTASCONTABIL").AsInteger() <= 0, " - Plano Contas Contábil. ");
  falta(e.FieldByName("FUNCAO").AsString().empty(), " - Função do ativo. ");
  falta(e.FieldByName("CODCENTROCUSTO").AsInteger() <= 0, " - Centro de Custo. ");
  // ciapPronto is 0, so a zero type is valid here and a missing one has to be caught by IsNull.
  falta(e.FieldByName("TIPOATIVO").IsNull() || e.FieldByName("TIPOATIVO").AsInteger() < 0, " - Tipo Ativo Imobilizado. ");
  falta(e.FieldByName("CODIGOAJAPURACAO").AsInteger() < 1, " - Código de ajuste de apuração. ");
  falta(e.FieldByName("DESCCOMPLEMENTARAJUSTE").AsString().empty(), " - Desc. Complementar do ajuste de apuração. ");
  const auto& conclusao = e.FieldByName("DATACONCLUSAO");
  falta(!conclusao.IsNull() && conclusao.AsDate() < e.FieldByName("DATAMOVIMENTO").AsDate(),
        " - Data Conclusão menor que data do movimento. ");
  return linhas;
}

namespace ciap_detail {

void ConcluiProntoSemData(qv::data::DataSet& edicao, qv::data::Date hoje) {
  if (edicao.FieldByName("TIPOATIVO").AsInteger() == ciapPronto && edicao.FieldByName("DATACONCLUSAO").IsNull()) {
    if (edicao.State() != qv::data::DataSetState::dsEdit && edicao.State() != qv::data::DataSetState::dsInsert)
      edicao.Edit();
    edicao.FieldByName("DATACONCLUSAO").SetValue(Variant(hoje));
  }
  // Posts a pending edit even when the date needed no change, so the callers copy a posted row to
  // the object.
  if (edicao.State() == qv::data::DataSetState::dsEdit || edicao.State() == qv::data::DataSetState::dsInsert)
    edicao.Post();
}


}  // namespace ciap_detail

std::int64_t InsereCiap(qv::data::DataSet& edicao, qv::data::DataSet& itens, qv::data::Date hoje) {
  ciap_detail::ConcluiProntoSemData(edicao, hoje);
  TCiap ciap;
  ciap.ClientDatasetToObjeto(edicao);
  ciap.LimpaItens();
  // A new record's key and its items' are drawn by the server in the save's own request.
  ciap.preencheItens(itens);
  qv::core::EmLote("TCiap", [&] {
    ciap.Insere("CODIGO", "CODCIAP");
    if (!ciap.Erro().empty()) {
      std::string erros;
      for (const auto& e : ciap.Erro()) erros += e + "\n";
      throw AppError("Erro ao Incluir", erros);
    }
  });
  return ciap.GetCampo("CODIGO").AsInt64();
}

void AtualizaCiap(TCiap& ciap, qv::data::DataSet& edicao, qv::data::DataSet& itens, qv::data::Date hoje) {
  ciap_detail::ConcluiProntoSemData(edicao, hoje);
  qv::core::EmLote("TCiap", [&] {
    ciap.ClientDatasetToObjeto(edicao);
    ciap.LimpaItens();
    // Both lists are rebuilt from ItensOldCiap and the item buffer, so saving again after an error
    // does not double the items.
    ciap.LimpaItensOld();
    for (const auto& old : ciap.ItensOldCiap) {
      old->SetCamposCarregados(true);
      ciap.AddItemOld(old);
    }
    ciap.preencheItens(itens);
    if (!ciap.Valida()) {
      std::string erros;
      for (const auto& e : ciap.Erro()) erros += e + "\n";
      throw AppError("Erro ao Alterar", erros);
    }
    ciap.Atualiza("CODIGO", "CODCIAP");
  });
}

void ApagaCiap(std::int64_t codigo) {
  TCiap ciap;
  if (ciap.Read(std::to_string(codigo))) ciap.Apagar();
}

void ConcluiCiap(std::int64_t codigo, qv::data::Date hoje) {
  TCiap ciap;
  // An entry that cannot be read and one of another type get the same refusal; the type is read
  // afresh here, not taken from the caller.
  if (!ciap.Read(std::to_string(codigo)) || ciap.GetCampo("TIPOATIVO").AsInteger() != ciapEmProducao)
    throw AppError("Ativo já concluído ou já pronto ");
  // The conclusion is dated: block G starts the asset's parcels in that month.
  ciap.SetCampo("TIPOATIVO", Variant(std::int64_t{ciapConcluido}));
  ciap.SetCampo("DATACONCLUSAO", Variant(hoje));
  ciap.SetCamposCarregados(true);
  ciap.Atualiza();
}

std::string RecusaAdicionarItens(std::int64_t ativo, std::int64_t tipo, int itens) {
  if (ativo <= 0) return "Favor informar o ativo imobilizado para continuar!";
  if (tipo < 0) return "Favor informar o tipo de ativo imobilizado para continuar!";
  // A ready asset holds one item: with 0 items the page opens, with 1 it is refused.
  if (tipo == ciapPronto && itens >= 1)
    return "Não é possível informar mais de um produto quando o ativo é do tipo imobilizado pronto!";
  return {};
}

std::string RecusaValorCiap(double valorCiap, double icmsItem) {
  // Compared in whole cents, so a stray binary fraction does not refuse an equal value: 10.004
  // against 10.00 gives 1000 and 1000 and passes, while 10.01 gives 1001 and is refused.
  return std::round(valorCiap * 100) > std::round(icmsItem * 100) ? "Valor do CIAP maior que o ICMS do item da nota."
                                                                   : std::string();
}

}  // namespace qv::arquivosfiscais
