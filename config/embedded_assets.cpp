/*
 * Joins the generated asset table and script hash into one value.
 */
#include "config/embedded_assets.h"

#include "config/context.h"

namespace quillon::config {

shell::Assets embedded_assets() {
  return shell::Assets(embedded_asset_entries(), std::string(embedded_script_hash()));
}

}  // namespace quillon::config
