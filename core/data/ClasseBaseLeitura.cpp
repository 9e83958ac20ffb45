// TClasseBase: reads and the conversions between objects and datasets.

#include "core/data/ClasseBase.h"

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/AvisoCadastro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/net/LoteConsulta.h"
#include "platform/data/DataSet.h"
#include "platform/data/OrigemDados.h"

namespace qv::core {

namespace leitura_detail {

void ValorNoCampo(qv::data::Field& f, const Variant& v) {
  f.SetValue(v.IsEmpty() ? Variant::Null() : v);
}

// A list read from a register remembers its query, so that it is read again once the register is
// written (ReleListasVelhas).
void LeLista(qv::data::DataSet& cds, const std::string& sql, const std::string& classe) {
  const std::uint64_t versao = VersaoCadastro(classe);
  GatewaySQL().Consulta(sql, DestinoSQL(cds), classe);
  qv::data::DefineOrigem(cds, classe, versao,
                         [sql, classe](qv::data::DataSet& d) { LeLista(d, sql, classe); });
}

}  // namespace leitura_detail

using namespace leitura_detail;

bool TClasseBase::PreparaLeitura(std::string_view v1, std::string_view v2, std::string_view v3) {
  LimpaCampos();
  if (v1.empty()) return false;
  // Read by key: the given values filter the key fields in order.
  LimpaFiltro();
  auto chaves = CamposChave();
  const std::string_view valores[3] = {v1, v2, v3};
  for (std::size_t i = 0; i < 3 && i < chaves.size(); ++i)
    if (!valores[i].empty()) SetFiltro(chaves[i]->NomeCampo(), tcIgual, Variant(valores[i]));
  return true;
}

bool TClasseBase::Read(std::string_view v1, std::string_view v2, std::string_view v3) {
  const bool porChave = PreparaLeitura(v1, v2, v3);
  AntesDePesquisar();
  linhasRecebidas_ = 0;
  IGatewaySQL& gw = GatewaySQL();
  const bool enfileirada = gw.EmTransacaoConsulta();
  gw.Consulta(MontaSelect(), DestinoSQL(static_cast<IDestinoSQL&>(*this)), nomeClasse_);
  DepoisDePesquisar();
  camposCarregados_ = true;
  if (enfileirada) return true;  // filled when the read batch is committed
  if (linhasRecebidas_ > 1) {
    if (porChave) {
      LimpaCampos();
      throw AppError("Leitura de Registro retornou mais de um registro chave!", "Linha multiplas!");
    }
    Log::Escreve(Log::Prefixo(TGeral), "Leitura de " + nomeClasse_ + " por filtro retornou " +
                                           std::to_string(linhasRecebidas_) + " registros; usado o primeiro");
  }
  if (linhasRecebidas_ == 0) return false;
  // What the record reads after its row (a document's items, payments and other lists) is part of
  // it: a failure there (the server busy, the connection lost) fails the read, rather than answering
  // a record found with its lists empty, which a send would write out or a print show as the whole.
  try {
    DepoisDoRead();
  } catch (const std::exception& e) {
    Log::Escreve(Log::Prefixo(TGeral), "DepoisDoRead de " + nomeClasse_ + ": " + e.what());
    throw;
  }
  return true;
}

bool TClasseBase::LeComFilhos(std::int64_t chave, const std::function<void()>& filhos, bool& juntos) {
  juntos = false;
  const std::string texto = std::to_string(chave);
  // Inside the caller's batch nothing is answered here: the plain read, as that caller expects. Asked
  // ahead, the children are asked too (their answers wait for the real read; no target is filled), so
  // the read that follows in the action takes the record and its children without a request.
  if (GatewaySQL().EmTransacaoConsulta()) {
    const bool achou = Read(texto);
    if (GatewaySQL().LendoAntes()) filhos();
    return achou;
  }
  bool achou = false;
  EmUmPedido([&] {
    juntos = GatewaySQL().EmTransacaoConsulta();
    achou = Read(texto);
    if (juntos) filhos();
  });
  if (!juntos) return achou;
  // Queued, the read filled the record when the batch was answered: found when it holds the key.
  const auto chaves = CamposChave();
  return !chaves.empty() && chaves.front()->Valor().TryInt64().value_or(0) == chave;
}

bool TClasseBase::Read(qv::data::DataSet& cds, std::string_view v1, std::string_view v2, std::string_view v3) {
  PreparaLeitura(v1, v2, v3);
  if (!cds.HasFields()) CriaCamposCDS(cds, true);
  if (!cds.Active()) cds.CreateDataSet();
  cds.EmptyDataSet();
  AntesDePesquisar();
  GatewaySQL().Consulta(MontaSelect(&cds), DestinoSQL(cds), nomeClasse_);
  DepoisDePesquisar();
  if (cds.RecordCount() > 1)
    throw AppError("Leitura de Registro retornou mais de um registro chave!", "Linha multiplas!");
  camposCarregados_ = true;
  if (cds.RecordCount() == 0) return false;
  cds.First();
  ClientDatasetToObjeto(cds, true);
  return true;
}

bool TClasseBase::BDToClientDataset(qv::data::DataSet& cds, bool pHabilitaControls) {
  AntesDePesquisar();
  PreparaPesquisa(*this, cds);
  // Read as a list is: whatever a window shows from it follows the register once it is written.
  LeLista(cds, MontaSelect(&cds), nomeClasse_);
  if (pHabilitaControls) {
    cds.First();
    while (cds.ControlsDisabled()) cds.EnableControls();
  }
  camposCarregados_ = false;
  DepoisDePesquisar();
  return true;
}

bool TClasseBase::BDToList(qv::data::DataSet& cds) {
  if (!cds.HasFields()) CriaCamposCDS(cds, true);
  AntesDePesquisar();
  PreparaPesquisa(*this, cds);
  LeLista(cds, MontaSelect(&cds), nomeClasse_);
  camposCarregados_ = false;
  DepoisDePesquisar();
  return true;
}

bool TClasseBase::ClientDatasetToObjeto(const qv::data::DataSet& cds, bool pPreencheOld) {
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    TCampos* c = CampoByName(f.FieldName());
    if (!c) continue;
    Variant v = f.Value();
    if (v.IsEmpty()) v = Variant::Null();
    if (IsTexto(c->TipoCampo()) && !v.IsNull() && !v.Get<std::string>()) v = Variant(v.AsString());
    if (pPreencheOld) c->SetValorOld(v);
    c->SetValor(std::move(v));
  }
  validada_ = false;
  return true;
}

void TClasseBase::ObjectToClientDataSet(qv::data::DataSet& cds) const {
  cds.EmptyDataSet();
  cds.Append();
  for (const auto& c : campos_)
    if (auto* f = cds.FindField(c.NomeCampo())) ValorNoCampo(*f, c.Valor());
  cds.Post();
}

void TClasseBase::ListToClientDataSet(const TListaObjetos& lista, qv::data::DataSet& cds) {
  cds.EmptyDataSet();
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(lista.size());
  for (const auto& obj : lista) {
    if (!obj) continue;
    std::vector<Variant> linha(static_cast<std::size_t>(cds.FieldCount()), Variant::Null());
    for (const auto& c : obj->Campos())
      if (const auto* f = cds.FindField(c.NomeCampo()); f && !c.Valor().IsEmpty())
        linha[static_cast<std::size_t>(f->Index())] = c.Valor();
    linhas.push_back(std::move(linha));
  }
  cds.AppendRecords(std::move(linhas));
}

void TClasseBase::AddItem(std::shared_ptr<TClasseBase> item) { itens_.push_back(std::move(item)); }
void TClasseBase::AddItemOld(std::shared_ptr<TClasseBase> item) { itensOld_.push_back(std::move(item)); }

TClasseBase* TClasseBase::GetItens(int i) const {
  if (i < 0 || i >= GetItensCount()) return nullptr;
  return itens_[static_cast<std::size_t>(i)].get();
}

TClasseBase* TClasseBase::GetItensOld(int i) const {
  if (i < 0 || i >= GetItensOldCount()) return nullptr;
  return itensOld_[static_cast<std::size_t>(i)].get();
}

}  // namespace qv::core
