#pragma once
// TForm_EventosIbsCbs: "Eventos do IBS/CBS", the IBS/CBS events of one note. The issuer's of the
// company's own authorised NF-e (opened from the NF-e window's options) or the recipient's of a
// supplier's note the company entered (from the entry window): the event's type, the note's items
// with their quantity, unit, IBS and CBS (the event's quantity of each, its share of the taxes
// figured and editable; the presumed credit an appropriation asks; the credit a supplier's loss
// reverses; the note a personal use was given under), the acceptance of a credit note's debit, and
// every event sent for the note with the authority's answer.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fiscal/nfe/envio/EventosIbsCbs.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace qv::nfe {

class TForm_EventosIbsCbs : public QDialog {
  Q_OBJECT

 public:
  // The item grid's columns.
  enum Coluna {
    cEnviar, cItem, cProduto, cQtdeNota, cUnidade, cIbsNota, cCbsNota, cQuantidade, cIbs, cCbs, cBcCredPres,
    cCredPresIbs, cCredPresCbs, cEstornoIbs, cEstornoCbs, cChaveDoc, cItemDoc, cColunas
  };

  // doEmitente: the issuer's events of the NF-e `codigoNFe`; otherwise the recipient's of the entered
  // note `codigoNotaEntrada`. `linhas`: the note's items.
  TForm_EventosIbsCbs(bool doEmitente, std::string chave, std::int64_t codigoNFe, std::int64_t codigoNotaEntrada,
                      std::vector<LinhaEventoIbsCbs> linhas, QWidget* parent = nullptr);

  // The event type chosen (one of the side's), its columns shown and the items unticked.
  void EscolheTipo(dfeConversao::TpcnTpEvento tipo);
  dfeConversao::TpcnTpEvento Tipo() const;
  // Ticks the item of row `linha` for the event with `quantidade` (its share of the taxes figured).
  void MarcaItem(int linha, double quantidade);
  void SetAceite(bool aceite);
  // The event the window holds: the ticked items with their typed values.
  PedidoEventoIbsCbs Pedido() const;
  // Sends it (after the checks) and shows the answer; the list of events is read again.
  void Enviar();
  void RecarregaEventos();

  QTableWidget* Itens() const { return itens_; }
  QTableWidget* Eventos() const { return eventos_; }

  // The send (a TNFeUtils of the logged company by default); tests put the local authority's in.
  using TEnvio = std::function<ResultadoEventoIbsCbs(const PedidoEventoIbsCbs&)>;
  static void SetEnvio(TEnvio envio);

 private:
  void QuantidadeMudou(int linha);
  // Every item unticked at the note's quantity and taxes: a new type, or an event registered.
  void LimpaItens();
  double Valor(int linha, int coluna) const;
  void PoeValor(int linha, int coluna, double valor, int casas, bool editavel);

  bool doEmitente_;
  std::string chave_;
  std::int64_t codigoNFe_, codigoNotaEntrada_;
  std::vector<LinhaEventoIbsCbs> linhas_;
  QComboBox* tipo_ = nullptr;
  QComboBox* aceite_ = nullptr;
  QLabel* explicacao_ = nullptr;
  QLabel* rotuloAceite_ = nullptr;
  QTableWidget* itens_ = nullptr;
  QTableWidget* eventos_ = nullptr;
  bool preenchendo_ = false;
};

// The window over the company's authorised NF-e `codigo` (its items from its XML), modal.
void AbreEventosIbsCbsDaNFe(QWidget* pai, std::int64_t codigo, const std::string& chave);
// The window over the entered supplier's note `codigo` with its items as the entry stored them, modal.
void AbreEventosIbsCbsDaNotaEntrada(QWidget* pai, std::int64_t codigo, const std::string& chave,
                                    std::vector<LinhaEventoIbsCbs> linhas);

}  // namespace qv::nfe
