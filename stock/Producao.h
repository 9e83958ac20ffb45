#pragma once
// TProducao: a production turns components into produced products; authorising it ("A") moves
// stock (products in, components out), cancelling it ("C") moves it back. Composite products are
// also produced automatically when a document sells them and broken into their inputs when one
// receives them; those productions name their document by kind and key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::estoque {

// One composite product to produce automatically.
struct TProducaoAutomatica {
  std::int64_t Codigoproduto = 0;
  double quantidade = 0;
  std::int64_t localestoque = 0;
};
using TListaProducaoAutomatica = std::vector<TProducaoAutomatica>;

class TProducao : public qv::core::TClasseBase {
 public:
  TProducao();

  // Produced-product rows (TProducaoProduto); each row's items are its components
  // (TProducaoProdutoItem).
  qv::core::TListaObjetos ListaProducaoProduto;

  // The rows and components of the production read.
  void CarregaProdutos();

  // A waiting production edited in the production window: its update replaces the stored rows and inputs
  // by ListaProducaoProduto, in the same batch.
  bool SubstituiProdutos = false;

  // A new production takes its key before the insert, and its number shown to users is that key unless
  // one was given.
  void AntesDeInserir() override;
  void DepoisDeInserir() override;
  void AntesDeAtualizar() override;
  void DepoisDeAtualizar() override;
  // Its rows and inputs go with it, in its batch.
  void Estornar() override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

  // A production "A" of the document (kind: 1 NF-e, 3 sales order, 4 inbound invoice) with one
  // row per composite and the composition times its quantity as components.
  static void GeraProducaoAutomaticaSaida(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                          int tipoDocumento, std::string_view status, std::string_view motivo);
  // Received composites become their inputs: one row per input (+ composition row x quantity),
  // and each composite is consumed once, by its quantity.
  static void GeraProducaoAutomaticaEntrada(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                            int tipoDocumento, std::string_view status, std::string_view motivo);
  // Cancels the document's automatic productions still authorised, each once; none: nothing.
  static void ExtornaProducaoAutomatica(std::int64_t documento, int tipoDocumento, std::string_view motivo);

  // ---- the production window's actions ----
  // The refusal of a change, produce or delete for the status ("C", "A"); empty otherwise.
  static std::string ValidaStatus(std::string_view status);
  // Lines of the inputs whose balance, at the location of their first input, is below the quantity all
  // inputs of that product need: CR LF "Cod: " key " - " name " Quantidade: " quantity ("0.00"); empty when
  // every input has enough (an equal balance is enough).
  static std::string VerificaEstoqueInsumos(const TProducao& producao);
  // "Produzir": the production read afresh must still be waiting ("G"), else its status's refusal is
  // raised; `confirmaFaltas` decides on the lines of VerificaEstoqueInsumos (false: nothing happens).
  // Authorises it in one batch; two workstations producing it at once produce it once. True when produced.
  static bool Produzir(std::int64_t codigo, const std::function<bool(const std::string& faltas)>& confirmaFaltas);
  // The refusal of a cancelling justification by its trimmed length (15 to 120 characters); empty when fit.
  static std::string RecusaJustificativa(std::string_view justificativa);
  // "Cancelar": the production read afresh must still be authorised ("A"); the justification is stored
  // trimmed and whole. True when cancelled.
  static bool Cancelar(std::int64_t codigo, std::string_view justificativa);

  // Total mode of an input: its quantity per produced unit is the input's quantity over the row's, and 0
  // becomes 1; a row quantity of 0 leaves `atual` as it was.
  static double QuantidadeUnitaria(double quantidadeInsumo, double quantidadeLinha, double atual);
  // A row's unit cost: the inputs' total cost over the row quantity, rounded to cents; a row quantity of 0
  // leaves `atual` as it was.
  static double CustoLinha(double custoTotalInsumos, double quantidadeLinha, double atual);

 private:
  void MoveEstoque();
  void InsereProdutos();
  void ApagaProdutos();
};

void RegistraClassesEstoque();

}  // namespace qv::estoque
