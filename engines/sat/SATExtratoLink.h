#pragma once
// TSATExtratoLink: what the SAT component knows of its receipt printout. The printout lives
// above the engine (it needs the report renderer), so the component holds it through this
// interface; both ends keep the link in step and clear it when the other is freed.

#include "engines/core/comp/Component.h"

namespace sat {

class TCFe;
class TCFeCanc;
class TMotorSAT;

class TSATExtratoLink : public TComponent {
 public:
  ~TSATExtratoLink() override;

  // A null document takes the linked component's current one.
  virtual void ImprimirExtrato(const TCFe* ACFe = nullptr) = 0;
  virtual void ImprimirExtratoResumido(const TCFe* ACFe = nullptr) = 0;
  virtual void ImprimirExtratoCancelamento(const TCFe* ACFe = nullptr, const TCFeCanc* ACFeCanc = nullptr) = 0;

  TMotorSAT* MotorSAT() const { return FMotorSAT; }
  // Links both ways: the old component lets go of this printout, the new one takes it.
  void SetMotorSAT(TMotorSAT* AValue);

 protected:
  void Notification(TComponent& removido) override;

 private:
  friend class TMotorSAT;
  TMotorSAT* FMotorSAT = nullptr;
};

}  // namespace sat
