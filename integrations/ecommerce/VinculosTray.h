#pragma once
// The links between the company's groups, subgroups and products and their ids on the e-commerce
// platform: a record counts as published while its link row exists. A link is found again by its
// CODIGOTRAY. A subgroup's link has no company of its own: it follows its group.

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

// The link classes by name, for lists read through the class registry.
void RegistraClassesEcommerce();

}  // namespace qv::ecommerce
