#pragma once
// TNotaEntrada: the inbound invoice as the company receives it. Its items (with their lots), payable
// titles, referenced NF-e and payment forms are written with it in the window's batch, and its
// after-save hooks move the fiscal, remittance, use-and-consumption and lot stock in that order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Variant.h"

namespace qv::data {
class DataSet;
class Date;
}

namespace qv::compras {

using qv::core::TListaObjetos;

class TNotaEntrada : public qv::core::TClasseBase {
 public:
  TNotaEntrada();

  // Read by DepoisDoRead.
  TListaObjetos ListItem;
  TListaObjetos ListContasPagar;
  TListaObjetos ListaDadosRastreabilidade;
  TListaObjetos ListaNFeReferencia;
  TListaObjetos ListaFormaPagamento;
  // The open titles the delete found.
  TListaObjetos ListaTitulosDaNota;
  // Every child row as it was when editing began (items carry their own lots).
  TListaObjetos ItensOldNotaEntrada;

  // The question of the delete about open titles; the window answers it. Without an answer the
  // delete is cancelled.
  using Confirmacao = std::function<bool(const std::string& pergunta)>;
  static void SetConfirmacao(Confirmacao c);

  // Children to write from the window's datasets; fixed order: items, titles, references, forms.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheItensItens(std::string_view objetoitem, qv::data::DataSet& cds, const std::vector<TListaObjetos>& List);
  void preencheContasPagar(std::string_view objetoContaPagar, qv::data::DataSet& cds);
  // The editing snapshot.
  void preencheItensOld(std::string_view objetoitem, const qv::data::DataSet& cds);
  void preencheItensOldItens(const qv::data::DataSet& cds, const std::vector<TListaObjetos>& List);

  // The faults of the header that stop a save, each a line ending in a carriage return, in the
  // window's order; empty when the header may be saved. Reads the company's last stock closing and
  // looks for another invoice of the company with the same number, series and supplier on an insert
  // and on an update that changes one of the three.
  std::string ValidaDadosNota(bool novo) const;
  // The date of the logged company's last stock closing; the zero date when there is none.
  static qv::data::Date GetUltimoFechamento();
  static bool NotaJaIncluida(std::int64_t numero, std::int64_t serie, std::int64_t fornecedor,
                             std::int64_t codigoProprio);

  // The list of the window: the logged company's invoices by number, supplier name (like) and issue
  // or entry date. A ticked number or supplier without text raises "Atenção".
  struct FiltroPesquisa {
    bool numero = false;
    std::string textoNumero;
    bool fornecedor = false;
    std::string textoFornecedor;
    bool emissao = false;
    bool entrada = true;
    qv::data::Variant inicio, fim;
  };
  static void PesquisaNotas(const FiltroPesquisa& filtro, qv::data::DataSet& cds);

  // The rows of the two printouts.
  static void ImpressaoNotaEntrada(std::int64_t pCodigo, qv::data::DataSet& pCds);
  static void ImpressaoNotaEntradaCompleta(std::int64_t pCodigo, qv::data::DataSet& pCds,
                                           qv::data::DataSet& pCdsTitulos);

  void AntesDeInserir() override;
  void AntesDeAtualizar() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void AntesDeApagar() override;
  void DepoisDeApagar() override;
  void DepoisDoRead() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  // The open titles (when the user agrees), the children and the header go in one batch.
  bool Apagar() override;

 private:
  void AdicionaOld(std::string_view classe);
  void MovimentaEstoque(int operacao);
  bool perguntou_ = false;
};

class TNotaEntradaItem : public qv::core::TClasseBase {
 public:
  TNotaEntradaItem();
  // The item's lots as they were when editing began.
  TListaObjetos ItensOldNFeItem;

  void preencheItensOldItem(const qv::core::TClasseBase& objetopai, const TListaObjetos& List);
  void preencheItensRastreablidade(std::string_view objetoitem, const TListaObjetos& ListOld,
                                   const TListaObjetos& List);
};

// Registers the classes of this module with the class registry.
void RegistraClassesCompras();

}  // namespace qv::compras
