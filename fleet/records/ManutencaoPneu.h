#pragma once
// TManutencaoPneu: one sending of one loose tyre to a supplier for maintenance, open ("N") until
// its return is recorded ("S"). The sending and the return are written into the tyre's history as
// movements off any vehicle, in the batch of the insert and of the update that records the return;
// a maintenance delivered already writes no second return, and the tyre's km may be reset to 0 in
// that same batch.

#include <string>

#include "core/data/ClasseBase.h"

namespace qv::data {
class Date;
}

namespace qv::frota {

class TManutencaoPneu : public qv::core::TClasseBase {
 public:
  TManutencaoPneu();

  void AntesDeInserir() override;
  // A fitted tyre is refused: only a tyre taken off its vehicle goes to maintenance.
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;

  // With the return, the tyre's km goes back to 0 (retreading).
  void SetZeraKmPneu(bool zera) { zeraKmPneu_ = zera; }

  std::string GetCodigo() const;
  void SetCodigo(const std::string& v);
  std::string GetCodigoFornecedor() const;
  void SetCodigoFornecedor(const std::string& v);
  std::string GetCodigoPneu() const;
  void SetCodigoPneu(const std::string& v);
  std::string GetKmPneu() const;
  void SetKmPneu(const std::string& v);
  std::string GetNomeFornecedor() const;
  void SetNomeFornecedor(const std::string& v);
  std::string GetObservacao() const;
  void SetObservacao(const std::string& v);
  std::string GetReferenciaPneu() const;
  void SetReferenciaPneu(const std::string& v);
  std::string GetTipoMovimentacao() const;
  void SetTipoMovimentacao(const std::string& v);
  qv::data::Date GetDataEntrega() const;
  void SetDataEntrega(const qv::data::Date& v);
  qv::data::Date GetDataMovimento() const;
  void SetDataMovimento(const qv::data::Date& v);

  static constexpr std::string_view kEnvio = "S";

 private:
  bool zeraKmPneu_ = false;
};

// Records the return of the maintenance `codigo` with the observation and the service's value typed
// when closing it, in one batch with its return movement and, when asked, the tyre's km reset.
void RetornaManutencaoPneu(const std::string& codigo, const std::string& observacao, double valorServico,
                           bool zeraKmPneu);

}  // namespace qv::frota
