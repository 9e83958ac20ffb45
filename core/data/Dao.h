#pragma once
// TDao<T>: set-based updates of T's table and the synchronisation of a list with the list as it
// was loaded, for a domain class T (a TClasseBase with a default constructor).

#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"

namespace qv::core {

template <class T>
struct TDao {
  static std::unique_ptr<T> CreateInstance() { return std::make_unique<T>(); }

  // One UPDATE of T's table setting `pCampos` to `pNewValue` (a Null value leaves its field out),
  // where each `pFiltro[i]` compares by `pCondicao[i]` (TComparacao codes) with `pValueFiltro[i]`.
  // With pComita it runs in a batch of its own (opened when none is open) and a failure raises
  // "Erro ao Atualizar!"; otherwise it joins the caller's batch.
  static void Update(const std::vector<std::string>& pCampos, const std::vector<Variant>& pNewValue,
                     const std::vector<std::string>& pFiltro, const std::vector<int>& pCondicao,
                     const std::vector<Variant>& pValueFiltro, bool pComita) {
    T obj;
    const std::string sql = MontaUpdate(obj, pCampos, pNewValue, pFiltro, pCondicao, pValueFiltro);
    IGatewaySQL& gw = GatewaySQL();
    const bool proprio = pComita && !gw.EmTransacao();
    if (proprio) gw.AbreTransacaoWeb();
    try {
      obj.AntesDeAtualizar();
      if (!sql.empty()) gw.Executa(sql, obj.NomeClasse());
      obj.DepoisDeAtualizar();
      if (proprio) gw.ComiteWeb(obj.NomeClasse());
    } catch (const SilentAbort&) {
      if (proprio) gw.RollbackWeb();
      throw;  // already shown to the user
    } catch (...) {
      if (proprio) gw.RollbackWeb();
      if (pComita) throw AppError("Erro ao Atualizar!");
      throw;
    }
  }

  // The statement Update sends; empty when no field has a value.
  static std::string MontaUpdate(const T& obj, const std::vector<std::string>& pCampos,
                                 const std::vector<Variant>& pNewValue, const std::vector<std::string>& pFiltro,
                                 const std::vector<int>& pCondicao, const std::vector<Variant>& pValueFiltro) {
    auto proprio = [&](const std::string& nome) -> const TCampos& {
      const TCampos* c = obj.CampoByName(nome);
      if (!c || c->Ligado(obj.TabelaPropria()))
        throw AppError("Campo " + nome + " da classe " + obj.NomeClasse() + " não localizado",
                       "Programador favor verificar");
      return *c;
    };
    std::string set;
    for (std::size_t i = 0; i < pCampos.size() && i < pNewValue.size(); ++i) {
      if (pNewValue[i].IsEmptyOrNull()) continue;
      const TCampos& c = proprio(pCampos[i]);
      set += (set.empty() ? "" : ", ") + c.NomeBancoDados() + " = " + SqlLiteral(pNewValue[i], c.TipoCampo());
    }
    if (set.empty()) return {};
    std::string onde;
    for (std::size_t i = 0; i < pFiltro.size(); ++i) {
      const TCampos& c = proprio(pFiltro[i]);
      TFiltro f;
      f.SetTipoCampo(c.TipoCampo());
      f.SetComparacao(static_cast<TComparacao>(i < pCondicao.size() ? pCondicao[i] : 0));
      f.SetValor(i < pValueFiltro.size() ? pValueFiltro[i] : Variant::Null());
      onde += (onde.empty() ? "" : " AND ") + f.Condicao(c.NomeBancoDados());
    }
    return "UPDATE " + obj.TabelaPropria() + " SET " + set + (onde.empty() ? "" : " WHERE " + onde);
  }

  // The update/insert/delete matching of item lists (see TClasseBase::SincronizaListas).
  static void ProcessaCrudObjetoInLista(const std::vector<std::shared_ptr<T>>& lista,
                                        const std::vector<std::shared_ptr<T>>& listaCarregada) {
    TClasseBase::SincronizaListas(TListaObjetos(lista.begin(), lista.end()),
                                  TListaObjetos(listaCarregada.begin(), listaCarregada.end()));
  }
  // The same over the rows of two datasets (current and as loaded).
  static void ProcessaCrudObjetoInCds(qv::data::DataSet& cds, qv::data::DataSet& cdsCarregado) {
    auto lista = [](qv::data::DataSet& ds) {
      TListaObjetos r;
      if (!ds.Active()) return r;
      for (ds.First(); !ds.Eof(); ds.Next()) {
        auto obj = std::make_shared<T>();
        obj->ClientDatasetToObjeto(ds, false);
        r.push_back(std::move(obj));
      }
      return r;
    };
    TClasseBase::SincronizaListas(lista(cds), lista(cdsCarregado));
  }
};

}  // namespace qv::core
