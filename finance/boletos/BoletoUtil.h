#pragma once
// The slip driver of the program and its bank variants. A variant differs from the base driver in
// data, not in flow: its code lists, hints and movement table are one TVarianteBoleto each.

#include <string>
#include <vector>

#include "finance/boletos/ModuloBancario.h"

namespace qv::finance::boletos {

// One remittance movement a bank takes: its configured code, its text, the engine occurrence it
// becomes and whether the settings list offers it.
struct MovimentoRemessa {
  std::string codigo;
  std::string descricao;
  qv::boleto::TZIRoTipoOcorrencia tipo;
  bool listado = true;
};

struct TVarianteBoleto {
  const char* nome;  // the bank as messages name it
  CodigosModuloBancario especies, mora, multa, carteira, desconto, cobranca;
  std::vector<MovimentoRemessa> movimentos;
  // The base reads the movement code as text ("01" is not "1"); the bank variants as a number.
  bool movimentoNumerico = false;
  // A code outside the table: the base and Caixa register the title; Banestes refuses it.
  bool recusaMovimentoDesconhecido = false;
  // The base offers every remittance occurrence of the engine; a variant its own listed movements.
  bool listaOcorrenciasDoMotor = false;
  std::string infCarteira, infDesconto, infMulta, infMora;
};

class TBoletoUtil : public IModuloBancario {
 public:
  TBoletoUtil();
  CodigosModuloBancario EspecieTitulo() const override { return v_.especies; }
  CodigosModuloBancario TipoOcorrencia() const override;
  CodigosModuloBancario TipoMora() const override { return v_.mora; }
  CodigosModuloBancario TipoMulta() const override { return v_.multa; }
  CodigosModuloBancario TipoCarteira() const override { return v_.carteira; }
  CodigosModuloBancario TipoDesconto() const override { return v_.desconto; }
  CodigosModuloBancario TipoCobranca() const override { return v_.cobranca; }
  std::string InfCarteira() const override { return v_.infCarteira; }
  std::string InfDesconto() const override { return v_.infDesconto; }
  std::string InfMulta() const override { return v_.infMulta; }
  std::string InfMora() const override { return v_.infMora; }
  qv::boleto::TZIRoTipoOcorrencia GetTipoOcorrenciaRemessa(std::string_view codigo) const override;

  const TVarianteBoleto& Variante() const { return v_; }

 protected:
  explicit TBoletoUtil(const TVarianteBoleto& v) : v_(v) {}

 private:
  const TVarianteBoleto& v_;
};

class TBanestes : public TBoletoUtil {
 protected:
  using TBoletoUtil::TBoletoUtil;
};
class TBanestes240 : public TBanestes {
 public:
  TBanestes240();
};
class TBanestes400 : public TBanestes {
 public:
  TBanestes400();
};
class TCaixa240 : public TBoletoUtil {
 public:
  TCaixa240();
};

}  // namespace qv::finance::boletos
