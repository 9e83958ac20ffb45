#pragma once
// A CT-e OS record (TCTeOS, with its lists) filled into the engine's CT-e OS 4.00 document: the
// one party (the service taker), the service, insurance, charter and vehicle groups.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/cte/envio/PreencheCte.h"

namespace qv::cte {

class TCTeOS;

struct TContextoCteOS : TContextoCte {
  // A register's row by its key (TPessoa, TVeiculo, TMunicipio); none when it does not exist.
  // The default reads the register.
  std::function<std::unique_ptr<qv::core::TClasseBase>(std::string_view classe, std::int64_t codigo)> registro;
  std::string versaoPrograma;  // verProc
  // The CT-e OS an annulment annuls and the date of the taker's declaration.
  std::string chaveAnulada;
  double dataAnulacao = 0;
};

void PreencheCteOS(const TCTeOS& registro, ::cte::TCTe& documento, const TContextoCteOS& ctx);

}  // namespace qv::cte
