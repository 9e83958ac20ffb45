#pragma once
// The links between the company's groups, subgroups and products and their ids on the e-commerce
// platform: a record counts as published while its link row exists. A link is found again by its
// CODIGOTRAY. A subgroup's link has no company of its own: it follows its group; an order's link
// follows its sales order.

#include "core/data/ClasseBase.h"

namespace qv::ecommerce {

class TGrupoTray : public qv::core::TClasseBase {
 public:
  TGrupoTray();
};

class TSubGrupoTray : public qv::core::TClasseBase {
 public:
  TSubGrupoTray();
};

class TProdutoTray : public qv::core::TClasseBase {
 public:
  TProdutoTray();
};

// A customer of the platform and the local person its orders go to; searched within the company.
class TPessoaTray : public qv::core::TClasseBase {
 public:
  TPessoaTray();
};

// A sales order imported from the platform; ATUALIZADO "S" once the platform took its update.
class TPedidoTray : public qv::core::TClasseBase {
 public:
  TPedidoTray();
};

// A local progress status and the platform status created for it, per company.
class TPedidoStatusAndamentoTray : public qv::core::TClasseBase {
 public:
  TPedidoStatusAndamentoTray();
};

// The link classes by name, for lists read through the class registry.
void RegistraClassesEcommerce();

}  // namespace qv::ecommerce
