#pragma once
// TForm_Utilitario_Auditoria_Compare_Produto: "Comparação Produto Individual", one product's stored
// tax codes beside the service's, the differing service values in green, and the update of the
// product with the service's codes.

#include <QDialog>

#include "taxfiles/audit/AuditoriaTributos.h"

class QLineEdit;

namespace qv::arquivosfiscais {

class TForm_Utilitario_Auditoria_Compare_Produto : public QDialog {
  Q_OBJECT
 public:
  TForm_Utilitario_Auditoria_Compare_Produto(const LinhaAuditoria& linha, const TabelasCodigos& tabelas,
                                             QWidget* parent = nullptr);
  // True only after a successful update.
  bool produtoatualizado = false;
  const LinhaAuditoria& Linha() const { return linha_; }

  void btnAtualizarClick();
  void btnCancelarClick();
  // Whether the service editor of a caption ("Alíquota Icms", "Cst", ...) is painted.
  bool Destacado(const QString& legenda) const;

 private:
  LinhaAuditoria linha_;
};

// The green of a differing service value.
inline constexpr int kVerdeDinheiro[3] = {192, 220, 192};

}  // namespace qv::arquivosfiscais
